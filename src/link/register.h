#pragma once

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "link/command_handlers.h"

/// Registers a name with the server, and opens "Login" once that has given out a login token.
class Register : public engine::Component {
public:
    engine::Ref<engine::ui::Text> promptText;
    /// Runs when the server turns the name down.
    engine::ui::Listeners onRefused;

    /// Returns whether the name was sent. If not, the prompt says why.
    bool RequestRegister(const std::string& name);

private:
    void Start() override;
    void OnRegister(const protoPB::ResponseRegister& reply);

    std::string inputName;
    CommandHandlers handlers;
};

/// The registration form.
class RegisterEvent : public engine::Component {
public:
    engine::Ref<engine::ui::InputField> playerNameInput;
    engine::Ref<engine::ui::Button> loginBtn;
    engine::Ref<engine::ui::Text> promptText;

    void RegisterBtnEvent();
    void OnInputChange() { promptText->text.clear(); }

private:
    void Start() override;
    void AskForName();

    engine::Ref<Register> registerObj;
};
