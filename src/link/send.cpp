/*
 * Packs commands and protobuf messages into packages for the connection object. An operation is
 * serialized twice: first into its envelope, then with the envelope as the body of a ReqOperate
 * command.
 */
#include "link/send.h"

#include "link/client.h"

namespace {

void Queue(Package package) {
    if (const auto client = Client::GetInstance()) client->Send(std::move(package));
}

}  // namespace

void SendCommand(protoPB::EClientMsg command) {
    Queue(Package(command));
}

void SendCommand(protoPB::EClientMsg command, const google::protobuf::MessageLite& message) {
    Queue(Package(command, message.SerializeAsString()));
}

void SendOperation(protoPB::EOpType type, const google::protobuf::MessageLite& message) {
    protoPB::OperatePackage envelope;
    envelope.set_optype(type);
    envelope.set_data(message.SerializeAsString());
    SendCommand(protoPB::ReqOperate, envelope);
}
