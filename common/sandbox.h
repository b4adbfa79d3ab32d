#pragma once

// Chromium refuses to start as root with its sandbox, so the sandbox is
// turned off for root alone; every ordinary user keeps it.
constexpr bool sandboxMustBeOff(unsigned effectiveUserId)
{
    return effectiveUserId == 0;
}

// Sets the web engine's environment accordingly; call before the
// application object exists.
void prepareWebEngineSandbox();
