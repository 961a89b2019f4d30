#pragma once
// The four entry points of the in-process server: the only symbols the
// package's shared library exports.
#include "host/error.h"
#include "host/object.h"
#include "platform/server.h"

#define DDPACKAGE_EXPORT __attribute__((visibility("default")))

extern "C" {
// Hands out the class factory of the class with that identifier.
DDPACKAGE_EXPORT host::HResult DllGetClassObject(const char* class_id,
                                                 host::Ref<platform::IClassFactory>* factory);
// kOk while no object of the package is alive, kFalse otherwise.
DDPACKAGE_EXPORT host::HResult DllCanUnloadNow();
DDPACKAGE_EXPORT host::HResult DllRegisterServer();
DDPACKAGE_EXPORT host::HResult DllUnregisterServer();
}

// The signatures, for a host that looks the entry points up by name.
using DllGetClassObjectFn = decltype(&DllGetClassObject);
using DllCanUnloadNowFn = decltype(&DllCanUnloadNow);
using DllRegisterServerFn = decltype(&DllRegisterServer);
using DllUnregisterServerFn = decltype(&DllUnregisterServer);
