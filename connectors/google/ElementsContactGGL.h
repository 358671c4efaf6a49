// Every element class that the description rows of contact and group
// entries and of their feeds name: the Atom and GData elements, the type
// and protocol codes, the contact parts and the author.
#pragma once
#include "connectors/google/Author.h"
#include "connectors/google/Constante.h"
#include "connectors/google/ElementGData.h"
#include "connectors/google/Email.h"
#include "connectors/google/IM.h"
#include "connectors/google/Organization.h"
#include "connectors/google/PhoneNumber.h"
#include "connectors/google/PostalAddress.h"
