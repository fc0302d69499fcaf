#pragma once

#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace engine::ui {

/// A button that shows one of several options and opens the list of them.
class Dropdown final : public Button {
public:
    /// Shows the chosen option.
    Ref<Text> caption;
    /// The open list: it has a Rect and holds a ScrollView whose content has a GridLayout.
    Template listTemplate;
    /// One line of the list, with a Button and a Text. The first Text has its label before any callback runs.
    /// Copies are named "Option0", "Option1" and so on.
    Template optionTemplate;
    /// Runs when the value has changed, by the player or by SetValue().
    Listeners onValueChanged;

    const std::vector<std::string>& Options() const { return options; }
    void AddOption(std::string label);
    /// The value returns to 0 without notice.
    void ClearOptions();

    int Value() const { return value; }
    /// Limited to the options that exist.
    void SetValue(int index);
    /// The chosen option's label; empty without options.
    std::string Caption() const;

private:
    void OnClick() override;
    void OnHide() override { Close(); }

    void Close();
    void ShowCaption();
    void AddLine(Object& parent, int index);

    std::vector<std::string> options;
    int value = 0;
    Ref<Object> popup;
};

}  // namespace engine::ui
