#pragma once
// Opens web pages in the person's browser through SDL, which hands the address to the desktop's
// own opener (never to a shell). Only http and https addresses get this far (host::services).

#include "host/services/Platform.h"

namespace platform {

class BrowserOpener : public host::services::UrlOpener {
public:
    bool Launches() const override { return true; }

protected:
    void Launch(const std::string& url) override;
};

}  // namespace platform
