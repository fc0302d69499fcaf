#pragma once

#include <string>

#include "engine/ui/text.h"

/// The wait indicator: a text whose dots count up while it is shown.
class Waitting : public engine::Component {
public:
    engine::Ref<engine::ui::Text> waitTxt;

    static std::string GetWaitStr(int c) { return "请稍等" + std::string(c, '.'); }

private:
    static constexpr int loopNum = 4;

    void OnShow() override;
    void OnHide() override;
    void WaitAnim();

    int curLoopNum = 0;
};
