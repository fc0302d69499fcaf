#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "data/account_tables.h"
#include "data/game_center_data.h"
#include "data/in_game_data.h"
#include "data/pawn_cfg.h"
#include "data/prop_tables.h"
#include "data/role_info_data.h"
#include "data/room_data.h"
#include "data/tiled_map_data.h"
#include "engine/io/ini.h"
#include "engine/math/color.h"

/// The store of the game's data. Main thread only. What a lookup cannot find is null, or the empty text.
/// Records handed out by the tables last until the next start-up load.
class Global {
public:
    static constexpr const char* ConfigPath = "Config/";
    static constexpr int kTeamColors = 6;

    static Global& Instance();

    /// The start-up load: makes every table anew, and leaves the player's and the match's data alone.
    /// A duplicate key throws std::invalid_argument and ends the load there.
    void InitGlobalData();
    void InitRoleInfos(protoPB::RoleData rd) { RoleInfo.emplace(std::move(rd)); }

    /// A team's colour. Any number gives one of the six.
    static engine::Color GetColor(int id);
    std::string GetStrings(const std::string& key) const;

    /// Built at each call. Two templates of one buff type throw std::invalid_argument.
    static std::map<protoPB::EBombBuff, engine::Template> GetBuffProp();

    engine::Template PropInHandPrefab(protoPB::EPropType type) const;
    engine::Template GetPropTriggerPrefab(protoPB::EPropType type) const;
    engine::Template GetPropPrefab(protoPB::EPropType type) const;
    engine::Template GetPropEffectPrefab(protoPB::EPropType type) const;
    engine::Template GetPropEffectPrefab(const std::string& name);
    engine::Template GetRoleSkillEffectPrefab(const std::string& name);
    engine::Template GetRoleOpRangePrefab();

    std::string GetTexturePath(protoPB::EPropType type) const;
    /// A miss is logged.
    engine::ui::Sprite GetPropSprite(protoPB::EPropType type) const;

    void SetCurResRoot(std::string path) { curRoot = std::move(path); }
    /// The template of that name in the folder that was used last.
    engine::Template LoadRes(const std::string& resName) const;

    /// Hooks for resources that should last one match. There are none yet.
    void InitGameSceneRes() {}
    void ClearGameSceneRes() {}

    RoomData RoomCfg;
    PropMakeCfg PropMakeData;
    MallCfgData MallCfg;
    RankConfig RankData;
    PropMaterialConfig PropMaterialData;
    PawnCfg PawnData;
    PropConfig PropCfg;
    /// Not loaded: the game has no levels.
    LevelCfg LevelData;
    TiledMapData TiledMapComp;
    std::set<std::string> ColliderIgnoreList;

    /// Empty until the first login.
    std::optional<RoleInfoData> RoleInfo;
    /// Of the room that the server last let the player into.
    protoPB::EGameType CurGameType = protoPB::GTNone;
    /// Of the current match, or of the last one.
    std::optional<InGameData> GameData;
    /// Empty on a platform without an account service.
    std::optional<GameCenterData> GCData;

private:
    using PropTemplates = std::map<protoPB::EPropType, engine::Template>;

    engine::Template LoadFrom(std::string folder, const std::string& resName);
    void InitColliderIgnoreList();
    void InitColorWithID();
    void InitPropPrefabs();
    void InitPropInHandPrefabs();
    void InitEffectRes();
    void InitPropTrigger();
    void InitStrings();

    std::array<engine::Color, kTeamColors> colorWithID{};
    PropTemplates propPrefabs;
    PropTemplates propInHandPrefabs;
    PropTemplates propEffectPrefabs;
    PropTemplates propTriggerPrefab;
    std::map<protoPB::EPropType, std::string> texturePathDic;
    engine::IniSection stringDict;
    std::string curRoot;
};
