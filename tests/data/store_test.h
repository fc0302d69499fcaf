#pragma once

#include <gmock/gmock.h>

#include "data/global.h"
#include "support/engine_rig.h"
#include "support/proto_text.h"

/// An empty store, on an engine that has the shipped resources and no content.
class StoreTest : public testing::Test, public EngineRig {
protected:
    StoreTest() { store = {}; }

    template <class Root>
    static void ReplaceTable(const std::string& name, const std::string& text) {
        ReplaceResource(engine::ResourceKind::Table, "Config/" + name, Proto<Root>(text).SerializeAsString());
    }

    Global& store = Global::Instance();
};
