#pragma once
// The arguments of the platform services' commands on the bus:
//   "process_exit" {"code"}   a whole number
//   "shell_open"   {"path"}   the address to open
// (app/commands/ServiceCommands.h lists them all, with their answers).

#include "core/Json.h"
#include "core/Result.h"

#include <QString>

namespace tovik {

struct ExitRequest {
    int code = 0;

    Json toJson() const;
    static Result<ExitRequest> fromJson(const Json& json);
};

struct OpenRequest {
    QString path;

    Json toJson() const;
    static Result<OpenRequest> fromJson(const Json& json);
};

} // namespace tovik
