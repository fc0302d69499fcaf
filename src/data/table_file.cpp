/*
 * Reads a table's bytes and decodes them into the caller's message; a failure shows in the log at
 * most, not as a return value.
 */
#include "data/table_file.h"

#include "engine/core/log.h"
#include "engine/io/resources.h"

void ReadRecord(const std::string& path, std::string_view missingLine, google::protobuf::Message& root) {
    const auto bytes = engine::Resources::Get().Read(engine::ResourceKind::Table, path);
    if (!bytes) {
        if (!missingLine.empty()) engine::Log(engine::LogLevel::Error, missingLine);
    } else if (!root.ParseFromString(*bytes)) {
        // A failed parse can leave some fields filled, so they are dropped.
        root.Clear();
        engine::LogError("{} does not decode as {}", path, root.GetTypeName());
    }
}
