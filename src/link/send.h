#pragma once

#include "proto/protoPB.pb.h"

// Each of these queues one package on the connection object, and does nothing when there is none.

/// With an empty body.
void SendCommand(protoPB::EClientMsg command);
void SendCommand(protoPB::EClientMsg command, const google::protobuf::MessageLite& message);
/// Wraps `message` in the operation envelope. The server fills in who is acting.
void SendOperation(protoPB::EOpType type, const google::protobuf::MessageLite& message);
