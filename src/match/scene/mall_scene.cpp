/*
 * Points the camera at the shop character and passes it the joystick's directions for as long as
 * it exists.
 */
#include "match/scene/mall_scene.h"

#include "match/characters/local_role.h"
#include "match/hud/camera_follower.h"
#include "match/hud/direction_button.h"

void MallScene::Start() {
    cameraFollower->SetPlayerTransform(shopRole->Self());
    cameraFollower->SetCameraHeight(120);
    drtButton->moveCallBack = [role = shopRole](EDirection direction) {
        if (role) role->Move(direction);
    };
}
