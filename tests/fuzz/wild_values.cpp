/*
 * Builds protobuf messages by reflection, with each value drawn from the Choices object that the
 * caller owns. Encoded makes a message of a type known at run time, Fill goes through its fields
 * in the order of the .proto file, and FillField picks a generator by the field's C++ type.
 * Integer and Real also go by the field's name, so renaming a field in the .proto changes what it
 * gets. Cell, X and Y share the list of recent cells, which lets one message refer to a place that
 * an earlier one used.
 */
#include "fuzz/wild_values.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <set>

namespace fuzz {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using Float = std::numeric_limits<float>;
using Int = std::numeric_limits<int>;

// One draw in this many is absurd; plain integers and floats use half of it, so one in six.
constexpr int kAbsurdOneIn = 12;
// Cells run from 0 to 194, which is rows 0 to 12 at the default width of 15.
constexpr int kMostCells = 195;

// Matches whole names and their case, which is why RoleID and RoleId are both listed.
bool NamesAPlayer(const std::string& field) {
    static const std::set<std::string> kNames{"ID",       "RoleID",     "RoleId",  "OpRole", "TargetRole",
                                              "IDInRoom", "HostRoleID", "NewHost", "RoomID"};
    return kNames.contains(field);
}

bool NamesACell(const std::string& field) {
    return field == "GID" || field == "InitPos" || field == "Bombs" || field.ends_with("Nodes");
}

std::string Repeated(std::string_view piece, int count) {
    std::string text;
    while (count-- > 0) text += piece;
    return text;
}

}  // namespace

std::string WildValues::Encoded(const google::protobuf::Descriptor* type) {
    const Message* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
    const std::unique_ptr<Message> message(prototype->New());
    Fill(*message);
    if (Tracing()) Trace("  " + type->name() + " { " + message->ShortDebugString() + " }");

    std::string bytes = message->SerializeAsString();
    if (!choices.OneIn(32)) return bytes;
    Trace("  cut, with noise after it");
    // The + 1 allows a length from 0 up to the whole message, and keeps the range from being empty
    // when the message has no bytes.
    bytes.resize(choices.Below(bytes.size() + 1));
    return bytes + choices.Bytes(choices.Below(8));
}

void WildValues::Fill(Message& message) {
    const google::protobuf::Descriptor& type = *message.GetDescriptor();
    for (int index = 0; index < type.field_count(); ++index) {
        const FieldDescriptor& field = *type.field(index);
        int count = 1;
        if (field.is_repeated()) {
            // Mostly 0 to 3 elements, rarely 30. A single message field is left out now and then,
            // while a single scalar is set each time.
            count = choices.OneIn(64) ? 30 : choices.Below(4);
        } else if (field.message_type() && choices.OneIn(kAbsurdOneIn)) {
            count = 0;
        }
        while (count-- > 0) FillField(message, field);
    }
}

// Only messages and int32 have a branch for lists. The other setters need a singular field, so a
// repeated one of those types needs its own Add call here. A type without a case throws, so that
// it cannot stay unfilled unnoticed.
void WildValues::FillField(Message& message, const FieldDescriptor& field) {
    const google::protobuf::Reflection& access = *message.GetReflection();
    const bool list = field.is_repeated();
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_MESSAGE:
            return Fill(list ? *access.AddMessage(&message, &field)
                             : *access.MutableMessage(&message, &field));
        case FieldDescriptor::CPPTYPE_INT32:
            return list ? access.AddInt32(&message, &field, Integer(field.name()))
                        : access.SetInt32(&message, &field, Integer(field.name()));
        case FieldDescriptor::CPPTYPE_ENUM:
            // Takes a bare number, as Extreme() may give one that the enum does not name.
            return access.SetEnumValue(&message, &field, EnumValue(*field.enum_type()));
        case FieldDescriptor::CPPTYPE_FLOAT: return access.SetFloat(&message, &field, Real(field.name()));
        case FieldDescriptor::CPPTYPE_BOOL: return access.SetBool(&message, &field, !choices.OneIn(3));
        case FieldDescriptor::CPPTYPE_STRING: return access.SetString(&message, &field, Text());
        default: throw std::logic_error("no wild values for " + field.full_name());
    }
}

int WildValues::Integer(const std::string& field) {
    if (NamesAPlayer(field)) return Player();
    if (NamesACell(field)) return Cell();
    return choices.OneIn(kAbsurdOneIn / 2) ? Extreme() : choices.Below(6);
}

int WildValues::Extreme() {
    return choices.Among({0, -1, -7, 9, 99, kMostCells, 256, 65536, 1 << 30, Int::max(), Int::min()});
}

int WildValues::Player() {
    return choices.OneIn(kAbsurdOneIn) ? Extreme() : 1 + choices.Below(kPlayers);
}

// An extreme value is returned without being remembered, so X() and Y() stay with the last
// ordinary cell. A neighbour is remembered even off the map: 0 - 15 gives -15.
int WildValues::Cell() {
    if (choices.OneIn(kAbsurdOneIn)) return Extreme();
    int cell = choices.Among(cells);
    if (choices.OneIn(4)) {
        cell = choices.Below(kMostCells);
    } else if (choices.OneIn(4)) {
        cell += choices.Among({1, -1, mapWidth, -mapWidth});
    }
    // It goes to the front, and a new one pushes the oldest out.
    auto* const place = std::find(cells.begin(), cells.end() - 1, cell);
    *place = cell;
    // The search stops before the last place, so a cell that is not found lands there and
    // overwrites the oldest. From {0, 12, 91, 103}, drawing 91 gives {91, 0, 12, 103}, and drawing
    // 50 gives {50, 0, 12, 91}.
    std::rotate(cells.begin(), place, place + 1);
    return cell;
}

float WildValues::X() const {
    return static_cast<float>(cells.front() % mapWidth) + 0.5f;
}

float WildValues::Y() const {
    // Whole division must come before the cast: 103 / 15 is row 6, so Y is 6.5, and X is 13.5.
    const int row = cells.front() / mapWidth;
    return static_cast<float>(row) + 0.5f;
}

int WildValues::EnumValue(const google::protobuf::EnumDescriptor& type) {
    if (choices.OneIn(kAbsurdOneIn)) return Extreme();
    // Two in three of the remaining draws report success, so that the rest of a reply is looked at
    // too.
    if (&type == protoPB::EServerError_descriptor() && !choices.OneIn(3)) return protoPB::SE_NoneErr;
    // Draws a position and not a number, since an enum's numbers may have gaps.
    return type.value(choices.Below(type.value_count()))->number();
}

float WildValues::Real(const std::string& field) {
    if (choices.OneIn(kAbsurdOneIn / 2)) {
        return choices.Among({0.0f, -0.0f, -1.0f, Float::denorm_min(), 1e-20f, 14.999999f, 1e3f, 3e9f, -3e9f,
                              1e20f, Float::max(), Float::lowest(), Float::infinity(), -Float::infinity(),
                              Float::quiet_NaN()});
    }
    // Only X moves to a new cell; Y reads the same one, so the pair fits together if X is filled
    // first. With cell 103 in front and 7 tenths, X is 13.5 + 0.7 - 0.5 = 13.7, still in column
    // 13.
    if (field == "X") Cell();
    const float tenths = static_cast<float>(choices.Below(10));
    if (field == "X") return X() + tenths / 10 - 0.5f;
    if (field == "Y") return Y() + tenths / 10 - 0.5f;
    return tenths;
}

std::string WildValues::Text() {
    using namespace std::string_view_literals;
    // The sv suffix keeps the length of the piece with a zero byte, which would end a plain C
    // string at once.
    const std::string_view piece = choices.Among(
        {"Ann"sv, "1.2"sv, "addgem"sv, ""sv, " "sv, "\n"sv, "\0\1\7\t\x7F"sv, "{} %s %n"sv, "../"sv,
         "'; --"sv, "炸弹"sv, "\U0001F4A3\U0010FFFF"sv, "e\u0301\u200B\uFDFD\uFFFF"sv});
    return Repeated(piece, choices.Among({1, 1, 1, 1, 2, 3, 20, 200}));
}

}  // namespace fuzz
