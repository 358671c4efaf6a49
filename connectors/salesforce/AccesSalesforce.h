// The typed reading and writing that the generated accessors of the
// Salesforce records call: a getter never creates its element and gives
// its kind's default when the element is absent or of another kind; a
// forced setter creates the element, stores the value, marks it set and
// tells the record (which, being a Salesforce record, queues nothing).
#pragma once
#include "base/dates/DateTimeBase.h"
#include "connectors/google/AccesLie.h"
#include "connectors/google/Castor.h"
#include "xml/lie/XmlObject.h"
#include "xml/lie/XmlObjectSimple.h"

namespace AccesSalesforce {

using AccesLie::dtDate;
using AccesLie::Fixe;
using AccesLie::FixeDate;
using AccesLie::pclFeuille;
using AccesLie::pclObjet;
using AccesLie::Valeur;

// The text of the first leaf; the module's shared empty text when absent.
CXYString<wchar_t> sTexte(CXmlObjectMulti* pclObjet, const char* pszNom);
// Stored through the record's property setter at index 0 (empty for a null text).
void FixeTexte(CXmlObjectMulti* pclObjet, const char* pszNom, const CXYString<wchar_t>& s);

// The texts of the list of a name joined by CR LF; empty without a list.
CXYString<wchar_t> sLignes(CXmlObjectMulti* pclObjet, const char* pszNom);
// Replaces the list of a name by one text leaf per CR LF-separated line of
// the text (empty lines kept). An empty text on a record without that list
// creates nothing.
void FixeLignes(CXmlObjectMulti* pclObjet, const char* pszNom, const CXYString<wchar_t>& s);


}  // namespace AccesSalesforce
