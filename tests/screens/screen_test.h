#pragma once

#include <fmt/format.h>

#include "data/global.h"
#include "data/local_storage.h"
#include "link/client.h"
#include "link/loading.h"
#include "support/game_test.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Matches a message whose text format, on one line, is `text`.
MATCHER_P(Reads, text, "") {
    *result_listener << arg.ShortDebugString();
    return arg.ShortDebugString() == text;
}

class ScreenTest : public GameTest {
protected:
    template <class Message>
    void Receive(protoPB::EClientMsg command, const std::string& text) {
        server.Send(command, Proto<Message>(text));
    }

    /// The scene that is being loaded, or else the one that is open.
    static std::string Destination() {
        return engine::ActiveSceneName() == "Loading" ? Loading::NextSceneName : engine::ActiveSceneName();
    }

    /// The shown objects that carry a T, in the order of the tree.
    template <class T>
    static std::vector<std::string> TextOfEach(const std::string& label) {
        std::vector<std::string> texts;
        for (const T* item : engine::FindComponents<T>()) texts.push_back(TextOf(*item->Self().Find(label)));
        return texts;
    }

    /// Waits for the open box to finish popping up, and presses its OK.
    void Confirm() {
        RunSeconds(1);
        TapKey(engine::Key::Enter);
    }
};
