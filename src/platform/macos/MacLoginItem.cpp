// macOS: the login item is the application bundle itself, registered with
// the Service Management framework (SMAppService, macOS 13+). The system
// finds the bundle wherever it has been moved, and lists the item under
// Login Items in System Settings, where the user may also turn it off.

#include "platform/LoginItem.h"

#include "CFStrings.h"
#include "ObjcMessages.h"

namespace tovik {
namespace {

using objc::send;

// SMAppServiceStatus
constexpr long kNotRegistered = 0;
constexpr long kEnabled = 1;
constexpr long kRequiresApproval = 2;
constexpr long kNotFound = 3;

const Error kUnavailable{QStringLiteral("login items need macOS 13 or later")};

id mainAppService() {
    id serviceClass = objc::classNamed("SMAppService");
    return serviceClass ? send(serviceClass, "mainAppService") : nullptr;
}

long statusOf(id service) { return send<long>(service, "status"); }

// An NSError's text; NSString is toll-free bridged with CFString.
QString describe(id error) {
    if (!error)
        return QStringLiteral("unknown error");
    return fromCFString(reinterpret_cast<CFStringRef>(send(error, "localizedDescription")));
}

class MacLoginItem final : public LoginItem {
public:
    Result<bool> isEnabled() const override {
        const objc::AutoreleasePool pool;
        id service = mainAppService();
        if (!service)
            return kUnavailable;
        return statusOf(service) == kEnabled;
    }

    Status enable() override {
        const objc::AutoreleasePool pool;
        id service = mainAppService();
        if (!service)
            return kUnavailable;
        if (statusOf(service) == kEnabled)
            return Status::ok();
        id error = nullptr;
        if (!send<BOOL>(service, "registerAndReturnError:", &error))
            return Error{QStringLiteral("cannot add the login item: %1").arg(describe(error))};
        // Registered, but turned off by the user before: only they can turn it
        // back on, in the pane this opens.
        if (statusOf(service) == kRequiresApproval) {
            send<void>(objc::classNamed("SMAppService"), "openSystemSettingsLoginItems");
            return Error{QStringLiteral("the login item awaits approval in System Settings")};
        }
        return Status::ok();
    }

    Status disable() override {
        const objc::AutoreleasePool pool;
        id service = mainAppService();
        if (!service)
            return kUnavailable;
        const long status = statusOf(service);
        if (status == kNotRegistered || status == kNotFound)
            return Status::ok();
        id error = nullptr;
        if (!send<BOOL>(service, "unregisterAndReturnError:", &error))
            return Error{QStringLiteral("cannot remove the login item: %1").arg(describe(error))};
        return Status::ok();
    }
};

} // namespace

// The bundle is its own item: the identifier, name and path are the bundle's.
std::unique_ptr<LoginItem> createLoginItem(const QString& /*identifier*/, const QString& /*name*/,
                                           const QString& /*executablePath*/) {
    return std::make_unique<MacLoginItem>();
}

} // namespace tovik
