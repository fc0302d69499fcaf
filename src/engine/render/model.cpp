/*
 * Reads a model's text into parts and clips, and builds a mesh for each part that has shapes.
 * ModelReader walks the statements recursively; handlers that change the Scope take a copy, so the
 * change ends with their block. Used models run through the same reader and share its parts,
 * palette and statement count. Order matters in the text: a colour comes before the shapes that
 * name it, and a part before the clips that move it. LoadModel keeps each result by name, failures
 * included.
 */
#include "engine/render/model.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <stdexcept>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/math/color.h"
#include "engine/math/rotation.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/model_text.h"

namespace engine {
namespace {

// A model that uses itself is stopped on the ninth level, instead of recursing without end.
constexpr int kDeepestUse = 8;
/// Stops repeats within repeats from running away.
constexpr int kMostStatements = 10'000;

constexpr std::pair<std::string_view, Shape::Kind> kShapes[] = {
    {"box", Shape::Kind::Box},   {"sphere", Shape::Kind::Sphere}, {"dome", Shape::Kind::Dome},
    {"cone", Shape::Kind::Cone}, {"quad", Shape::Kind::Quad},     {"cylinder", Shape::Kind::Cylinder},
    {"disc", Shape::Kind::Disc}};
constexpr std::pair<std::string_view, Vec3 PartPose::*> kQuantities[] = {
    {"move", &PartPose::move}, {"turn", &PartPose::turn}, {"grow", &PartPose::grow}};
// Words are compared whole, so "x" cannot take the place of "xz".
constexpr std::pair<std::string_view, Vec3> kAxes[] = {
    {"x", kRight}, {"y", kUp}, {"z", kForward}, {"xz", {1, 0, 1}}, {"xyz", {1, 1, 1}}};
constexpr std::pair<std::string_view, Clip::Track::Form> kForms[] = {
    {"wave", Clip::Track::Form::Wave}, {"keys", Clip::Track::Form::Keys}, {"ramp", Clip::Track::Form::Ramp}};

/// One number stands for all three; a flat shape has only x and z.
Vec3 ReadSize(Words& words, bool flat = false) {
    // For a flat shape "2 3" gives (2, 1, 3), while a solid one needs a third number. Zero is
    // refused, so no size or scale can flatten anything.
    const float x = words.Positive();
    if (!words.AtNumber()) return Vec3(x);
    return {x, flat ? 1 : words.Positive(), words.Positive()};
}

// Turns about the object's own origin first, then moves it.
glm::mat4 Placed(Vec3 at, Vec3 turn) {
    return glm::translate(glm::mat4(1), at) * glm::mat4_cast(Euler(turn));
}

/// The rest of a `group`, `repeat` or `use` line.
glm::mat4 ReadPlacement(Words& words) {
    Vec3 at{0};
    Vec3 turn{0};
    Vec3 scale{1};
    while (words.More()) {
        if (words.Accept("at"))
            at = words.Vector();
        else if (words.Accept("turn"))
            turn = words.Vector();
        else if (words.Accept("scale"))
            scale = ReadSize(words);
        else
            words.Expected("at, turn or scale");
    }
    // The order of the words on the line does not matter: scale comes first, then turn, then move.
    // With "at 1 0 0 scale 2" the point (1, 0, 0) goes to 2 and then to 3 along x.
    return glm::scale(Placed(at, turn), scale);
}

// Good for one model: Read moves the result out, and so can only be called on a temporary or a
// moved reader.
class ModelReader {
public:
    explicit ModelReader(const ModelSource& source) : source(source) {
        // The root has index 0, the part that a fresh Scope names, so shapes outside any `part`
        // land in it.
        model.parts.push_back({.name = "root"});
    }

    Model Read(const std::string& name) && {
        if (!ReadFile(name, {})) throw std::runtime_error(fmt::format("there is no model '{}'", name));
        // Empty until the first vertex, so that the origin is not counted in when the model lies
        // away from it.
        std::optional<Bounds> bounds;
        for (const auto& [part, partShapes] : shapes) {
            model.parts[part].mesh = BuildMesh(partShapes);
            for (const Mesh::Vertex& vertex : model.parts[part].mesh.vertices) {
                const Bounds point{vertex.position, vertex.position};
                bounds = bounds.value_or(point).Joined(point);
            }
        }
        model.bounds = bounds.value_or(Bounds{});
        return std::move(model);
    }

private:
    /// What the enclosing blocks do to a statement.
    struct Scope {
        // Leads from the block's coordinates to the model's. A part does not change it, so pivots
        // and shapes are all kept in model space.
        glm::mat4 placement{1};
        int part = 0;
        /// Ends the names of parts within a mirror.
        std::string_view side;
        // How many `use` statements lie between here and the model that was asked for.
        int useDepth = 0;
    };

    bool ReadFile(const std::string& name, const Scope& scope) {
        const std::optional<std::string> text = source(name);
        const std::string file = name + ".model";
        // The statements are a temporary that lives until ReadAll returns, which is as long as the
        // Words made from them refer to it. Empty text still counts as a model.
        if (text) ReadAll(file, SplitStatements(file, *text), scope);
        return text.has_value();
    }

    void ReadAll(const std::string& file, std::span<const Statement> statements, const Scope& scope) {
        for (const Statement& statement : statements) {
            Words words(file, statement);
            // Counts each pass and not each line: a block of 5 statements repeated 100 times adds
            // 500.
            if (++statementCount > kMostStatements) words.Fail("the model is too large");
            if (words.Accept("part"))
                ReadPart(words, scope);
            else if (words.Accept("group"))
                ReadGroup(words, scope);
            else if (words.Accept("repeat"))
                ReadRepeat(words, scope);
            else if (words.Accept("mirror"))
                ReadMirror(words, scope);
            else if (words.Accept("clip"))
                ReadClip(words);
            else if (statement.block)
                words.Expected("part, group, repeat, mirror or clip before '{'");
            else if (words.Accept("use"))
                ReadUse(words, scope);
            else if (words.Accept("color"))
                ReadColorName(words);
            else if (words.Accept("shadow"))
                ReadShadow(words, scope);
            else
                ReadShape(words, scope);
            // Catches leftover words after statements that have no block; those with one have
            // already been checked by Block.
            words.End();
        }
    }

    std::optional<int> FindPart(std::string_view name) const {
        const auto found = std::ranges::find(model.parts, name, &Model::Part::name);
        if (found == model.parts.end()) return std::nullopt;
        return static_cast<int>(found - model.parts.begin());
    }

    void ReadPart(Words& words, Scope scope) {
        // Within a mirror "arm" becomes "arm.r" on the first pass and "arm.l" on the second.
        // Tracks have to use these full names.
        const std::string name = words.Word("the part's name") + std::string(scope.side);
        if (const std::optional<int> known = FindPart(name)) {
            // Naming a part again adds to it and leaves its parent alone. This also lets every
            // pass of a `repeat` feed the same part.
            scope.part = *known;
        } else {
            // The enclosing part becomes the parent. It is already in the list, so a parent's
            // index is lower than its child's. Without a `pivot`, the part turns about the origin
            // of the block around it.
            model.parts.push_back({.name = name, .parent = scope.part, .pivot = scope.placement[3]});
            scope.part = static_cast<int>(model.parts.size()) - 1;
        }
        // In a group "at 0 2 0", "pivot 0 1 0" ends up at (0, 3, 0). A reopened part may move its
        // pivot this way.
        if (words.Accept("pivot"))
            model.parts[scope.part].pivot = scope.placement * glm::vec4(words.Vector(), 1);
        ReadAll(words.file, words.Block(), scope);
    }

    void ReadGroup(Words& words, Scope scope) {
        scope.placement *= ReadPlacement(words);
        ReadAll(words.file, words.Block(), scope);
    }

    void ReadRepeat(Words& words, Scope scope) {
        const int count = words.Integer(1, 256);
        const glm::mat4 step = ReadPlacement(words);
        // The first copy is not shifted: "repeat 3 at 2 0 0" puts copies at x = 0, 2 and 4. Each
        // step applies in the frame of the copy before it, so one with a turn leads round a curve.
        for (int i = 0; i < count; ++i, scope.placement *= step) ReadAll(words.file, words.Block(), scope);
    }

    void ReadMirror(Words& words, Scope scope) {
        for (const std::string_view side : {".r", ".l"}) {
            scope.side = side;
            ReadAll(words.file, words.Block(), scope);
            // Multiplying on the right flips x about the block's own origin, not the model's. The
            // second pass is the flipped one.
            scope.placement = glm::scale(scope.placement, {-1, 1, 1});
        }
    }

    void ReadUse(Words& words, Scope scope) {
        const std::string& name = words.Word("a model's name");
        // The scope goes along into the used file, so its shapes outside any part join the part
        // that encloses this statement.
        scope.placement *= ReadPlacement(words);
        if (++scope.useDepth > kDeepestUse)
            words.Fail(fmt::format("'{}' uses itself, or is used too deeply", name));
        if (!ReadFile(name, scope)) words.Fail(fmt::format("there is no model '{}'", name));
    }

    Vec3 ReadColor(Words& words) const {
        const std::string& word = words.Word("a colour");
        if (const auto named = palette.find(word); named != palette.end()) return named->second;
        std::uint32_t hex = 0;
        const char* end = word.data() + word.size();
        // Parsing has to reach the end of the word, so "#12345g" is refused. Six digits always fit
        // into `hex`.
        if (word.size() != 7 || word[0] != '#' || std::from_chars(&word[1], end, hex, 16).ptr != end) {
            words.Fail(fmt::format("'{}' is neither #rrggbb nor a named colour", word));
        }
        return Rgb(hex);
    }

    // The first definition holds, which lets a model recolour one that it uses.
    void ReadColorName(Words& words) {
        const std::string& name = words.Word("the colour's name");
        // To recolour a used model, the definition must therefore stand before the `use`. The
        // colour is read even if the name is taken, so a faulty one still raises a complaint.
        palette.emplace(name, ReadColor(words));
    }

    void ReadShadow(Words& words, const Scope& scope) {
        const Vec3 radius = ReadSize(words, true);
        const Model::Shadow shadow{{radius.x, radius.z}, words.Accept("square")};
        // The model's own shadow wins wherever it stands; one from a used model counts only while
        // there is none.
        if (scope.useDepth == 0 || model.shadow.radius == Vec2(0)) model.shadow = shadow;
    }

    void ReadShape(Words& words, const Scope& scope) {
        Shape shape{.kind = words.Choice("a shape or a statement", kShapes)};
        Vec3 at{0};
        Vec3 turn{0};
        bool standing = false;
        std::optional<Vec3> baseColor;
        while (words.More()) {
            if (const bool on = words.Accept("on"); on || words.Accept("at")) {
                // The last `on` or `at` holds. A flat shape has no height to be lifted by, so for
                // it both mean the same.
                standing = on && !shape.IsFlat();
                at = words.Vector();
            } else if (words.Accept("turn"))
                turn = words.Vector();
            else if (words.Accept("color"))
                shape.color = ReadColor(words);
            else if (words.Accept("fade"))
                baseColor = ReadColor(words);
            else
                ReadShapeOption(words, shape);
        }
        // Settled after the loop, so that `fade` and `color` may come in either order.
        shape.baseColor = baseColor.value_or(shape.color);
        // The lift also waits for the loop, as `size` may follow `on`. A box of height 2 "on 0 0
        // 0" has its origin raised by 1. The lift follows the shape's own up axis, after any turn.
        shape.placement =
            glm::translate(scope.placement * Placed(at, turn), kUp * (standing ? shape.size.y / 2 : 0));
        shapes[scope.part].push_back(shape);
    }

    static void ReadShapeOption(Words& words, Shape& shape) {
        if (const bool topOnly = words.Accept("topbevel"); topOnly || words.Accept("bevel")) {
            shape.bevelTopOnly = topOnly;
            shape.bevel = words.Positive();
        } else if (words.Accept("taper")) {
            // One number serves both axes: "0.5" gives (0.5, 0.5) and "0.5 1" gives (0.5, 1).
            // Unlike a size, it may be 0.
            shape.taper = Vec2(words.Between(0, 100));
            if (words.AtNumber()) shape.taper.y = words.Between(0, 100);
        } else if (words.Accept("size"))
            shape.size = ReadSize(words, shape.IsFlat());
        else if (words.Accept("sides"))
            shape.sides = words.Integer(3, 48);
        else if (words.Accept("facets"))
            shape.faceted = true;
        else if (words.Accept("glow"))
            shape.glow = words.AtNumber() ? words.Between(0, 1) : 1;
        else if (words.Accept("tint"))
            shape.takesTint = true;
        else
            words.Expected("an option of a shape");
    }

    void ReadClip(Words& words) {
        // Initialisers in braces run from left to right, so their order is that of the words on
        // the line.
        Clip clip{.name = words.Word("the clip's name"),
                  .duration = words.Positive(),
                  .loop = words.Accept("loop")};
        for (const Statement& statement : words.Block()) {
            Words track(words.file, statement);
            if (statement.block) track.Fail("a track has no block");
            clip.tracks.push_back(ReadTrack(track));
        }
        // Here the last definition holds, unlike with colours: a model replaces a used model's
        // clip by defining it after the `use`.
        std::erase_if(model.clips, [&](const Clip& earlier) { return earlier.name == clip.name; });
        model.clips.push_back(std::move(clip));
    }

    Clip::Track ReadTrack(Words& words) const {
        const std::string& name = words.Word("a part's name");
        const std::optional<int> part = FindPart(name);
        // Parts are looked up at once and stored as an index, so a clip must follow the parts it
        // moves.
        if (!part) words.Fail(fmt::format("there is no part '{}' so far", name));
        Clip::Track track{.part = *part,
                          .quantity = words.Choice("move, turn or grow", kQuantities),
                          .axes = words.Choice("x, y, z, xz or xyz", kAxes),
                          .form = words.Choice("wave, keys or ramp", kForms),
                          .values = {words.Number()}};
        // Only `keys` takes more than one value. A second number after `wave` or `ramp` is left
        // for the loop below, which rejects it.
        while (track.form == Clip::Track::Form::Keys && words.AtNumber())
            track.values.push_back(words.Number());
        while (words.More()) {
            if (words.Accept("times"))
                track.repeat = words.Positive();
            else if (words.Accept("phase"))
                track.phase = words.Between(0, 1);
            else
                words.Expected("times or phase");
        }
        return track;
    }

    // Only referred to, so the source must outlive the reader.
    const ModelSource& source;
    Model model;
    /// By part.
    std::map<int, std::vector<Shape>> shapes;
    std::map<std::string, Vec3> palette;
    int statementCount = 0;
};

std::optional<std::string> ReadResource(const std::string& name) {
    return Resources::Get().Read(ResourceKind::Model, "Models/" + name);
}

}  // namespace

std::shared_ptr<const Model> ParseModel(const std::string& name, const ModelSource& source) {
    return std::make_shared<const Model>(ModelReader(source).Read(name));
}

std::shared_ptr<const Model> LoadModel(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const Model>> loaded;
    // The entry starts out null and is made before parsing. If that throws, the null stays and
    // later calls return it without reading the text again.
    const auto entry = loaded.try_emplace(name);
    if (entry.second) LogExceptions([&] { entry.first->second = ParseModel(name, ReadResource); });
    return entry.first->second;
}

}  // namespace engine
