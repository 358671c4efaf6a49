// Static look-ups inside the content model of a schema particle: the
// particle object of the i-th libxml2 particle of a list, child and
// attribute searches by name, a walk with a visitor, occurrence bounds,
// simple-type and same-type questions, the libxml2 structures behind a
// particle, its document, and the particle a path names.
#pragma once
#include <libxml/schemasInternals.h>

#include "base/abi/IParticuleXSD.h"

class CDocumentXSD;
class IVM;

// The visitor of a walk: each operation answers 1 to go on, anything else stops.
class IVisiteurParticule {
public:
    virtual int veParcoursElementXSDAny(IElementXSD* piElement) = 0;
    virtual int veParcoursTypeXSD(ITypeXSD* piType) = 0;
    virtual int veParcoursElementXSD(IElementXSD* piElement) = 0;

protected:
    ~IVisiteurParticule() = default;
};

// Loads (or finds in the XML manager's cache) the schema of that name, one
// reference; installed by the manager.
using PFNChargeSchemaXSD = CDocumentXSD* (*)(const wchar_t* pszNom, IVM* piVM);

class CGestionContenuXSD {
public:
    // The particle object of the index-th item of a libxml2 particle list.
    static IParticuleXSD* s_piGetIemeParticule(CDocumentXSD* pclDocument, const void* pPremier, unsigned nIndice);
    // A SOAP-encoded array's sequence over the index-th item when it is a
    // particle whose term is a sequence, else null.
    static IParticuleXSD* s_piGetIemeParticuleSOAPArray(CDocumentXSD* pclDocument, const void* pPremier,
                                                        unsigned nIndice, xmlSchemaTypePtr pTypeTableau);

    static bool s_bTrouveSousParticule(IParticuleXSD* piParticule, const char* pszNom, IParticuleXSD** ppiTrouve);
    static bool s_bTrouveParticuleAttribut(IParticuleXSD* piParticule, const char* pszNom, IAttributXSD** ppiTrouve);
    // 1 when the walk ran to its end, else the visitor's answer that stopped it.
    static int s_eParcoursSousParticule(IParticuleXSD* piParticule, IVisiteurParticule* piVisiteur);
    static void s_DetermineBornesParticule(IParticuleXSD* piParticule, int* pnMin, int* pnMax);
    static bool s_bEstTypeSimple(IParticuleXSD* piParticule);
    static bool s_bMemeTypeXSD(ITypeXSD* piA, ITypeXSD* piB);
    static bool s_bTypeXSDDerive(ITypeXSD* piBase, ITypeXSD* piDerive);
    static void s_GetStructureXML(IParticuleXSD* piParticule, xmlSchemaTypePtr* ppType, void** ppElement);
    static CDocumentXSD* s_pclGetSchemaFromParticule(IParticuleXSD* piParticule);
    static IParticuleXSD* s_piTrouveParticuleFromChaine(const wchar_t* pszChemin, int n, IVM* piVM);

    static void s_SetChargeurSchema(PFNChargeSchemaXSD pfn);
};
