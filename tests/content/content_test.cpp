/*
 * Opens scenes, panels and templates and reads the config tables, checking that the models, clips,
 * pictures and glyphs they name can be found. The fixture logs in before each test and expects an
 * empty error list after it, so a logged error fails a test even where no check looks. Open
 * prepares the match data a scene relies on before opening it. ExpectReadable then lets frames
 * run, looks for cut texts and walks the whole object tree through ExpectComplete.
 */
#include <algorithm>
#include <set>

#include <utf8.h>

#include "data/global.h"
#include "data/table_file.h"
#include "engine/audio/audio_source.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "link/loading.h"
#include "services/sound_data.h"
#include "support/game_test.h"

namespace {

using engine::Object;
using engine::ResourceKind;
using testing::IsEmpty;

void ExpectGlyphs(const std::string& text) {
    for (const char32_t code : utf8::utf8to32(text)) {
        // Decoding to code points first makes each multi-byte character one lookup. A line break
        // is let through, as it needs no glyph.
        EXPECT_TRUE(code == '\n' || engine::ui::Font::Get().Has(code)) << "in " << text;
    }
}

/// Every model, clip and glyph at or below `object`, hidden or not.
void ExpectComplete(const Object& object) {
    for (const auto& component : object.Components()) {
        if (auto* mesh = dynamic_cast<engine::MeshRenderer*>(component.get())) {
            EXPECT_TRUE(mesh->GetModel()) << mesh->ModelName();
        } else if (const auto* source = dynamic_cast<engine::AudioSource*>(component.get())) {
            // The manager's music source has no clip until PlayBg gives it one, so that object is
            // let off by name.
            EXPECT_TRUE(source->clip || object.name == "SoundManager") << object.name;
        } else if (const auto* label = dynamic_cast<engine::ui::Text*>(component.get())) {
            ExpectGlyphs(label->text);
        }
    }
    for (const auto& child : object.Children()) ExpectComplete(*child);
}

/// Every text field of a table's row, however deep.
void ExpectGlyphs(const google::protobuf::Message& row) {
    // Prints the whole message, nested ones included, so new text fields are covered without a
    // change here. The Utf8 variant matters: DebugString escapes non-ASCII bytes, and the check
    // would then see only backslashes and digits.
    ExpectGlyphs(row.Utf8DebugString());
}

class ContentTest : public GameTest {
protected:
    ContentTest() { LogIn(); }
    // Runs before the base class is torn down, so the errors can still be asked for.
    ~ContentTest() override { EXPECT_THAT(Errors(), IsEmpty()); }

    /// With what the scene expects of those before it.
    void Open(const std::string& scene) {
        // Stands for scenes that no mode names, such as the lobby. Where several modes share a
        // scene, the last one in the table wins.
        tables.CurGameType = protoPB::GTMelee;
        for (const auto& mode : tables.RoomCfg.GetAllRoomCfg()) {
            if (mode.scenename() == scene) tables.CurGameType = mode.type();
        }
        // Built from the type chosen above, so it must come after the loop. It also replaces the
        // match data left by the scene opened before.
        tables.GameData.emplace(tables.CurGameType);
        Loading::NextSceneName = "Lobby";
        OpenScene(scene);
    }

    void ExpectReadable() {
        RunFrames(2);
        EXPECT_THAT(CutTexts(), IsEmpty());
        ExpectComplete(engine::World::Get().top);
    }

    Global& tables = Global::Instance();
};

TEST_F(ContentTest, EverySceneOpensWithAllThatItShows) {
    for (const std::string& scene : engine::SceneNames()) {
        // It starts the client, which LogIn has done.
        if (scene == "Init") continue;
        SCOPED_TRACE(scene);
        Open(scene);
        RunSeconds(0.5f);
        ExpectReadable();
    }
}

TEST_F(ContentTest, EveryPanelAndEveryModesGoalFitsAtEveryShapeOfScreen) {
    // The shapes are 4:3, 16:9 and 20:9. Each is set before the lobby opens, so the scene is built
    // at that size.
    for (const glm::ivec2 pixels : {glm::ivec2{1024, 768}, {1280, 720}, {2400, 1080}}) {
        SCOPED_TRACE(pixels.x);
        engine::SetDevicePixels(pixels);
        OpenScene("Lobby");
        for (const char* button : {"Characters", "OpenBag", "OpenShop", "OpenAccount"}) {
            Press(button);
            ExpectReadable();
            // Leaves the panel, so that the next button is pressed from the lobby again.
            TapKey(engine::Key::Escape);
        }
        Press("NewRoom");
        const auto modes = tables.RoomCfg.GetAllRoomCfg();
        for (int index = 0; index < std::ssize(modes); ++index) {
            Choose("Modes", index);
            ExpectReadable();
        }
        for (const auto& mode : modes) {
            tables.CurGameType = mode.type();
            OpenScene("InRoom");
            ExpectReadable();
        }
    }
}

// A template may take its looks from the map, as the crate disguise does.
TEST_F(ContentTest, EveryTemplateIsCompleteOnEveryMap) {
    for (const auto& mode : tables.RoomCfg.GetAllRoomCfg()) {
        Open(mode.scenename());
        for (const auto& [path, recipe] : engine::World::Get().templates) {
            SCOPED_TRACE(path);
            ExpectComplete(*recipe.Inspect());
        }
    }
}

// After a match the practice scene stands that match's hat piles on its own map.
TEST_F(ContentTest, EveryHatPileStandsOnOpenGroundOnEveryMapItCanMeet) {
    for (const auto& mode : tables.RoomCfg.GetAllRoomCfg()) {
        for (const std::string& scene : {mode.scenename(), std::string("Single")}) {
            const auto map = ReadTable<protoPB::TiledMapCfgData>(Global::ConfigPath + scene, "no map");
            std::set<int> taken(map.locknodes().begin(), map.locknodes().end());
            taken.insert(map.destructiblenodes().begin(), map.destructiblenodes().end());
            for (const auto& pile : mode.hatdata()) {
                const int cell = pile.hatarea();
                // Cells count from 0, so a map of 20 by 15 has cells 0 to 299 and a pile on 300 is
                // off it. A cell listed as locked or destructible is refused too.
                EXPECT_TRUE(cell >= 0 && cell < map.tiledxcount() * map.tiledycount() &&
                            !taken.contains(cell))
                    << "the pile of team " << pile.team() << " on cell " << cell << " of " << scene;
            }
        }
    }
}

TEST_F(ContentTest, EveryPictureDraws) {
    for (const std::string& path : engine::Resources::Get().List(ResourceKind::Sprite)) {
        const engine::ui::Sprite sprite = engine::ui::LoadSprite(path);
        // Ends the test at the first picture that fails to load, since the drawing below needs
        // one.
        ASSERT_TRUE(sprite) << path;
        const engine::ui::Bitmap picture = engine::ui::Rasterise(sprite, {32, 32});
        // One pixel that is not fully transparent is enough. This catches a picture that loads but
        // leaves its bitmap blank.
        EXPECT_TRUE(std::ranges::any_of(picture.pixels, [](auto pixel) { return pixel.a > 0; })) << path;
    }
}

TEST_F(ContentTest, EveryPathAndTextOfTheTablesResolves) {
    const auto scenes = engine::SceneNames();
    for (const auto& mode : tables.RoomCfg.GetAllRoomCfg()) {
        ExpectGlyphs(mode);
        EXPECT_THAT(scenes, testing::Contains(mode.scenename()));
        EXPECT_TRUE(SoundData::CreateAudioClip(mode.backgroundsound())) << mode.backgroundsound();
    }
    for (const auto& pawn : tables.PawnData.GetPlayerPawnCfg()) {
        ExpectGlyphs(pawn);
        EXPECT_TRUE(tables.PawnData.GetPrefab(pawn.roletype())) << pawn.prefab();
        EXPECT_TRUE(tables.PawnData.GetRoleImage(pawn.roletype())) << pawn.image();
        const auto& skill = pawn.skill();
        for (const std::string& effect :
             {skill.preeffectprefab(), skill.effectprefab(), skill.effectdone()}) {
            // An empty name means the skill has no such effect and passes; a name that is given
            // must resolve.
            EXPECT_TRUE(effect.empty() || tables.GetRoleSkillEffectPrefab(effect)) << effect;
        }
    }
    for (const auto& [type, prop] : tables.PropCfg.AllProps()) {
        SCOPED_TRACE(prop.name());
        ExpectGlyphs(prop);
        EXPECT_TRUE(prop.prefabname().empty() || tables.GetPropPrefab(type));
        EXPECT_TRUE(prop.texturename().empty() || tables.GetPropSprite(type));
        EXPECT_TRUE(prop.effectanime().empty() || tables.GetPropEffectPrefab(prop.effectanime()));
    }
    const auto materials = ReadTable<protoPB::PropMaterialList>("Config/PropMaterialCfg", "no materials");
    for (const auto& material : materials.data()) {
        ExpectGlyphs(material);
        // Unlike the optional names of a prop, a material's prefab and texture are both required:
        // an empty name gets no exemption here.
        EXPECT_TRUE(tables.PropMaterialData.GetPrefab(material.type())) << material.prefab();
        EXPECT_TRUE(tables.PropMaterialData.GetTexture(material.type())) << material.texture();
    }
    for (const auto& pack : tables.MallCfg.MallData()) {
        ExpectGlyphs(pack);
        EXPECT_TRUE(MallCfgData::GetMallItemImage(pack.image())) << pack.image();
    }
    ExpectGlyphs(ReadTable<protoPB::RankCfgArray>("Config/RankCfg", "no ranks"));
    // Read as plain text instead of a table, so the glyph check covers the whole file, keys and
    // all. If the file is absent, value() throws and the test fails.
    ExpectGlyphs(engine::Resources::Get().Read(ResourceKind::Text, "Config/Strings").value());

    // Walking the numbers works because the keys run from Click to Tmp without a gap. A key added
    // after Tmp would not be visited until this bound moves.
    for (int key = static_cast<int>(ESound::Click); key <= static_cast<int>(ESound::Tmp); ++key) {
        const auto sound = static_cast<ESound>(key);
        // These keys have a clip neither in the sound table nor in dataPath. The || below then
        // skips GetAudioClip for them, which matters because it logs an error for such a key, and
        // the fixture's destructor expects none. InitScene is not listed, as dataPath names its
        // clip.
        const bool silent = sound == ESound::SkillThunder || sound == ESound::OnTrigger ||
                            sound == ESound::OpenBox || sound == ESound::SelectProp;
        EXPECT_TRUE(silent || SoundData().GetAudioClip(sound)) << SoundName(sound);
    }
}

}  // namespace
