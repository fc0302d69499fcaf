#pragma once

#include "engine/ui/image.h"
#include "services/msg_box.h"

/// The box that ends a match. With a protoPB::GameResult as its extension data it shows what was won and puts
/// the new totals into the profile. Its button always leads to the lobby.
class ResultBox : public UIMsgBox {
public:
    engine::Ref<engine::ui::Text> titleTxt;
    engine::Ref<engine::ui::Text> rankTxt;
    engine::Ref<engine::ui::Text> coinTxt;
    /// One of the two is shown: the first with a result, the second without.
    engine::Ref<engine::Object> resultNote;
    engine::Ref<engine::Object> defeatNote;

    void Show(const MsgParam& param) override;
};

/// One row of a list of results. The server reports only the player's own, so no box has such a list.
class ResultItem : public engine::Component {
public:
    engine::Ref<engine::ui::Image> TeamColorImg;
    engine::Ref<engine::ui::Text> NameLab;
    engine::Ref<engine::ui::Text> RankLab;
    engine::Ref<engine::ui::Text> TotalRankLab;
};
