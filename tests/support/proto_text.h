#pragma once

#include <stdexcept>
#include <string>

#include <google/protobuf/text_format.h>

/// A message from its text format, which is the shortest way to write one in a test:
/// `Proto<protoPB::GERelive>("RoleID: 2 GID: 37")`.
template <class Message>
Message Proto(const std::string& text) {
    Message message;
    if (!google::protobuf::TextFormat::ParseFromString(text, &message)) throw std::invalid_argument(text);
    return message;
}
