// Queries of the application seen by data links: a link may name a query
// instead of a data file; the engine then reads the file the query's
// description names.
#pragma once

class CTString;
class IDescriptionRequeteKL;
class IVM;

// Whether the virtual machine knows a query of the application of that
// name; its effective name then goes to *psNomEffectif and, when asked,
// its description (not counted: it lives as long as the machine) to
// *ppiRequete.
bool bNomRequeteApplication(IVM* piVM, const wchar_t* pszNom, CTString* psNomEffectif,
                            IDescriptionRequeteKL** ppiRequete);
