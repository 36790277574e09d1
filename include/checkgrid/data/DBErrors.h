#pragma once
// Errors of the record set and its storage engine.

#include "checkgrid/component/Exceptions.h"

namespace checkgrid {

// A record-set or field error. Record-set errors carry the set's name:
// "ClientDataSet1: Dataset not in edit or insert mode"; field-value errors do not.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
    const char* className() const override { return "EDatabaseError"; }
};

// A failure status of the storage engine, with the engine's own text.
class EDBClient : public EDatabaseError {
public:
    // An engine failure: the engine's text for `status`, and the status itself.
    EDBClient(const std::string& message, int status) : EDatabaseError(message), status_(status) {}
    const char* className() const override { return "EDBClient"; }
    // The engine's failure status (negative; dsengine::Status).
    int status() const { return status_; }

private:
    int status_;
};

}  // namespace checkgrid
