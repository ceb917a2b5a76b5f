#include "core/bus/ServiceMessages.h"

#include "core/bus/JsonMembers.h"

#include <cmath>
#include <limits>

namespace tovik {

Json ExitRequest::toJson() const { return Json{{"code", code}}; }

Result<ExitRequest> ExitRequest::fromJson(const Json& json) {
    const Result<double> code = json::number(json, "code");
    if (!code)
        return Error{code.error()};
    const double value = code.value();
    if (value != std::trunc(value) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return Error{QStringLiteral("exit code %1 is not a whole number").arg(value)};
    return ExitRequest{int(value)};
}

Json OpenRequest::toJson() const { return Json{{"path", path.toStdString()}}; }

Result<OpenRequest> OpenRequest::fromJson(const Json& json) {
    return json::oneText<OpenRequest>(json, "path");
}

} // namespace tovik
