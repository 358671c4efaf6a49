// The charts module's external-language context: gclCtxLe6 starts unbound
// and the module's last ExternalTermLibrary ends it. The module's embedded
// library loader (CGestionKVL) opens into it.
#pragma once
#include "base/vmlink/LangageExterne.h"

extern CLangageExterne gclCtxLe6;
