#pragma once

#include <any>
#include <functional>
#include <string>
#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/text.h"

/// Warning and Error have no template, and show nothing.
enum class EMsgBoxType { Info = 1, Warning, Error, ResultBox, OKCancel };

/// What one box says and does.
struct MsgParam {
    MsgParam(std::string title, std::string content, std::function<void()> okCallBack = nullptr)
        : Title(std::move(title)), Content(std::move(content)), OkCallBack(std::move(okCallBack)) {}
    MsgParam(std::string title, std::function<void()> okCallBack)
        : MsgParam(std::move(title), "", std::move(okCallBack)) {}

    /// For a box of a special kind, which knows what `extData` holds.
    static MsgParam WithData(std::string title, std::any extData) {
        MsgParam param(std::move(title), "");
        param.ExtensionData = std::move(extData);
        return param;
    }

    std::string Title;
    std::string Content;
    std::any ExtensionData;
    /// Runs after OK has closed the box. A box outlives scenes, so capture a Ref and never a bare `this`.
    std::function<void()> OkCallBack;
};

class MsgBoxManager;

/// Base of every modal box. Its object has a Rect.
class UIMsgBox : public engine::Component {
public:
    engine::Ref<engine::ui::Button> btnOk;

    /// Pops up in the middle of the screen. An override calls this first, then fills its own texts.
    virtual void Show(const MsgParam& param);
    /// Tells the manager, which sees to the mask, and goes at the end of the frame. Only the first call acts.
    virtual void Close();

private:
    friend class MsgBoxManager;

    static constexpr engine::Vec3 smallScale{0.3f, 0.3f, 1};
    static constexpr engine::Vec3 bigScale{1.2f, 1.2f, 1};

    /// Closes the box, then runs its action. The box lasts to the end of the frame, in which a second press
    /// does nothing.
    void Ok();
    engine::Routine Pop();
    engine::Routine ScaleTo(engine::Vec3 goal, float seconds);

    /// The manager that showed the box.
    engine::Ref<MsgBoxManager> manager;
    std::function<void()> okCallBack;
    bool closed = false;
};

/// The box of EMsgBoxType::Info.
class MsgBox : public UIMsgBox {
public:
    engine::Ref<engine::ui::Text> contentTxt;
    engine::Ref<engine::ui::Text> titleTxt;
    engine::Ref<engine::ui::Text> buttonTxt;

    void Show(const MsgParam& param) override;
};

/// The box of EMsgBoxType::OKCancel. Cancel only closes it.
class MsgOkCancelBox : public UIMsgBox {
public:
    engine::Ref<engine::ui::Button> cancelBtn;
    engine::Ref<engine::ui::Text> titleLab;
    engine::Ref<engine::ui::Text> content;

    void Show(const MsgParam& param) override;
};
