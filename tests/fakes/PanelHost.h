#pragma once
// What a settings panel is given, over an in-memory store: the real settings
// store and catalogue, a message area that keeps its messages, and a bus on
// which the test registers whatever host commands the panel asks for.

#include "fakes/MemoryStoreService.h"
#include "fakes/NotifierSpy.h"

#include "core/bus/HostBus.h"
#include "pages/settings/PanelContext.h"
#include "pages/settings/PlatformInfo.h"
#include "pages/shared/Catalogue.h"
#include "pages/shared/SettingsModel.h"
#include "pages/shared/SettingsStore.h"

namespace tovik {

struct PanelHost {
    // The one store the settings live in, made on first use.
    MemoryStore& memoryStore() {
        auto& store = stores.stores[kSettingsFileName];
        if (!store)
            store = std::make_unique<MemoryStore>();
        return *store;
    }

    HostBus bus;
    MemoryStoreService stores;
    SettingsModel settings{bus, stores};
    Catalogue catalogue;
    NotifierSpy notifier;
    PlatformInfo platform{bus};
    PanelContext ctx{bus, settings, catalogue, notifier, platform};
};

} // namespace tovik
