/*
 * Cycles a wait text through 0, 1, 2 and 3 dots, half a second apart, starting over at each show.
 */
#include "services/waitting.h"

namespace {

constexpr std::string_view kTimer = "WaitAnim";
constexpr float kSecondsPerDot = 0.5f;

}  // namespace

void Waitting::OnShow() {
    curLoopNum = 0;
    RepeatTimer(kTimer, 0, kSecondsPerDot, [this] { WaitAnim(); });
}

void Waitting::OnHide() {
    CancelTimer(kTimer);
}

void Waitting::WaitAnim() {
    waitTxt->text = GetWaitStr(curLoopNum++ % loopNum);
}
