// The base of every Salesforce record and result: a stand-alone root entry
// whose changes queue nothing and inform nobody. The Salesforce client sends
// its records as parameters of its own calls, never through an update
// queue, so a change only alters the record in memory.
#pragma once
#include "connectors/google/XmlObjectAutonome.h"

class CXmlObjectAutonomeRacineSalesforce : public CXmlObjectAutonomeRacine {
public:
    CXmlObjectAutonomeRacineSalesforce(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                       const stXmlPropriete* pstTable, unsigned int nNbLignes, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom),
          CXmlObjectAutonomeRacine(piNoeud, eType, pclParent, pstTable, nNbLignes, pszNom) {}

    void vNotifieModif() override {}
    void vNotifieAjoutMoiMeme() override {}
    const wchar_t* vpszGetURLAjoutMoiMeme() override { return L""; }
};

#include "connectors/google/PartieGData.h"

// The language-object glue of a Salesforce record class D (creation from a
// description row or by the language, assignment, clone, reset, the cast by
// visit, reference counting).
template <class D>
using CTEnregistrementSF = CPartieGData<D, CXmlObjectAutonomeRacineSalesforce>;
