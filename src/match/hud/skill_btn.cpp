/*
 * Looks up the local role at each click, since the role may not exist yet or any more, and starts
 * the shade before passing the click on.
 */
#include "match/hud/skill_btn.h"

#include "engine/core/scene.h"
#include "link/client.h"
#include "match/characters/role.h"
#include "match/hud/game_main_ui.h"
#include "match/scene/game_scene.h"

void SkillBtn::Start() {
    cdComp->SetButton(Self().Require<engine::ui::Button>());
    gScene = engine::FindComponent<GameScene>();
}

void SkillBtn::OnClick() const {
    const auto client = Client::GetInstance();
    if (!gScene || !client) return;
    const engine::Ref<Role> role = gScene->GetRole(client->LocalRoleID());
    if (!role || !role->PawnCfgRef->has_skill()) return;

    // The configured time is in milliseconds. The cast before the division keeps fractions, so
    // 2500 gives 2.5 seconds.
    cdComp->StartCounter(static_cast<float>(role->PawnCfgRef->skill().colddown()) / 1000);
    mainUI->OnClickOpSkill();
}
