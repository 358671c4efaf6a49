// The host's locale service and string allocator as the module's, for the XML
// module's area tests.
#pragma once
#include "host/tests/partage/FixtureServicesHote.h"

class CFixtureServicesXML : public CFixtureServicesHote {};
