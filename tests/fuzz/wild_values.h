#pragma once

#include <array>
#include <string>

#include "fuzz/choices.h"
#include "proto/protoPB.pb.h"

namespace fuzz {

/// Fills messages with values that mostly make sense, so that they get past the first checks and meet each
/// other, and that are now and then as absurd as their type allows. A field's name says what makes sense.
class WildValues {
public:
    static constexpr int kPlayers = 4;

    explicit WildValues(Choices& choices) : choices(choices) {}

    /// The encoding of a message of that type: rarely a broken one.
    std::string Encoded(const google::protobuf::Descriptor* type);
    void Fill(google::protobuf::Message& message);

    /// Mostly from 1 to kPlayers.
    int Player();
    /// Mostly one that was used lately, or its neighbour.
    int Cell();
    /// The middle of the cell that Cell() gave last.
    float X() const;
    float Y() const;

    /// In cells.
    int mapWidth = 15;

private:
    void FillField(google::protobuf::Message& message, const google::protobuf::FieldDescriptor& field);
    int Integer(const std::string& field);
    int Extreme();
    int EnumValue(const google::protobuf::EnumDescriptor& type);
    float Real(const std::string& field);
    std::string Text();

    Choices& choices;
    /// The latest first.
    std::array<int, 4> cells{0, 12, 91, 103};
};

}  // namespace fuzz
