#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/lookup.h"
#include "proto/protoPB.pb.h"

/// Fills `root` from the resource at `path`. On failure it leaves `root` empty and logs an error:
/// `missingLine`, if there is one, for a missing resource, and the path for one that does not decode.
void ReadRecord(const std::string& path, std::string_view missingLine, google::protobuf::Message& root);

template <class Root>
Root ReadTable(const std::string& path, std::string_view missingLine) {
    Root root;
    ReadRecord(path, missingLine, root);
    return root;
}

/// Files each record under its key. A key that repeats throws std::invalid_argument, naming `path`.
template <class Record, class KeyOf>
auto IndexRecords(const google::protobuf::RepeatedPtrField<Record>& records, KeyOf keyOf,
                  std::string_view path) {
    std::map<std::invoke_result_t<KeyOf, const Record&>, Record> index;
    for (const Record& record : records) AddUnique(index, std::invoke(keyOf, record), record, path);
    return index;
}

/// The records in the file's order. A key that repeats throws as in IndexRecords().
template <class Record, class KeyOf>
std::vector<Record> ListRecords(const google::protobuf::RepeatedPtrField<Record>& records, KeyOf keyOf,
                                std::string_view path) {
    IndexRecords(records, keyOf, path);
    return {records.begin(), records.end()};
}
