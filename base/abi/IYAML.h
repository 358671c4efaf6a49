// The YAML interfaces of the XML module that the virtual machine holds: the
// factory (proxy 565 of module 4), parsed documents and their members, the
// mapping and sequence views handed to a visitor, the caller's visitor, the
// comment blocks (presentations) and the writer. Each interface begins with
// its version at slot 0 (IPresentationYAML after its two counting slots);
// the slot order is fixed and spelled out in the enums below.
#pragma once
#include <cstdint>

class CAny;
class CNomStandard;
class CXError;
template <typename T>
class CXYString;

class IElementYAML;
class IObjetYAML;
class ITableauYAML;
class IVisiteurYAML;
class IPresentationYAML;
class IGenerateurYAML;

// A counted object seen through its first two slots.
class IAddRefRelease {
public:
    virtual int32_t AddRef() = 0;    // slot 0
    virtual int32_t Release() = 0;   // slot 1

protected:
    ~IAddRefRelease() = default;
};

// A block of kept comments and blank lines (version 1).
class IPresentationYAML : public IAddRefRelease {
public:
    virtual int vnGetVersionIPresentationYAML() = 0;                // slot 2
    // Comments' texts, a line break as CR LF.
    virtual CXYString<wchar_t> vcszGetPresentation() = 0;          // slot 3
    // One comment holding the whole text (line breaks included).
    virtual void vSetPresentation(const wchar_t* pszTexte) = 0;     // slot 4

protected:
    ~IPresentationYAML() = default;
};

// The module's one YAML factory (version 1); not counted.
class IFactoryYAML {
public:
    virtual int vnGetVersionIFactoryYAML() = 0;                                       // slot 0
    // A new document (one count) or null on a syntax error.
    virtual IElementYAML* vpiAnalyse(const char* pszTexte, CXError* pclErreur) = 0;   // slot 1
    virtual IGenerateurYAML* vpiConstruitGenerateur(CXError* pclErreur) = 0;          // slot 2
    virtual IPresentationYAML* vpiConstruitPresentation() = 0;                        // slot 3

protected:
    ~IFactoryYAML() = default;
};

// A document (its root) or a member / element of a collection (version 1).
class IElementYAML {
public:
    virtual int vnGetVersionIElementYAML() = 0;                     // slot 0
    virtual void vAddRef() = 0;                                     // slot 1
    virtual void vRelease() = 0;                                    // slot 2
    virtual int veParcourt(IVisiteurYAML& clVisiteur) = 0;          // slot 3
    virtual void vSetPointeurOpaque(void* p) = 0;                   // slot 4
    virtual void* vpGetPointeurOpaque() = 0;                        // slot 5
    virtual IPresentationYAML* vpiGetPresentationAvant() = 0;       // slot 6
    virtual IPresentationYAML* vpiGetPresentationInterne() = 0;     // slot 7
    virtual IPresentationYAML* vpiGetPresentationApres() = 0;       // slot 8
    virtual CXYString<wchar_t> vcszGetNomAlias() = 0;               // slot 9
    virtual CXYString<wchar_t> vcszGetTag() = 0;                    // slot 10

protected:
    ~IElementYAML() = default;
};

// A mapping, lent to the visitor for one call (version 1).
class IObjetYAML {
public:
    virtual int vnGetVersionIObjetYAML() = 0;                       // slot 0
    virtual int veParcourtMembre(IVisiteurYAML& clVisiteur) = 0;    // slot 1
    virtual IPresentationYAML* vpiGetPresentationAvant() = 0;       // slot 2
    virtual IPresentationYAML* vpiGetPresentationApres() = 0;       // slot 3

protected:
    ~IObjetYAML() = default;
};

// A sequence, lent to the visitor for one call (version 1; the version
// operation bears the mapping's name).
class ITableauYAML {
public:
    virtual int vnGetVersionIObjetYAML() = 0;                       // slot 0
    virtual int vnGetNbElement() = 0;                               // slot 1
    virtual int veParcourtElement(IVisiteurYAML& clVisiteur) = 0;   // slot 2

protected:
    ~ITableauYAML() = default;
};

// The caller's visitor. The module never calls slot 0 and ignores every
// result.
class IVisiteurYAML {
public:
    virtual int vnGetVersionIVisiteurYAML() = 0;                                         // slot 0
    virtual int veVisiteValeur(CAny* pclValeur) = 0;                                     // slot 1
    virtual int veVisiteObjet(IObjetYAML* piObjet) = 0;                                  // slot 2
    virtual int veVisiteMembre(const CNomStandard& clNom, IElementYAML* piMembre) = 0;   // slot 3
    virtual int veVisiteTableau(ITableauYAML* piTableau) = 0;                            // slot 4
    virtual int veVisiteElement(IElementYAML* piElement) = 0;                            // slot 5

protected:
    ~IVisiteurYAML() = default;
};

// The YAML writer (version 3).
class IGenerateurYAML {
public:
    virtual int vnGetVersionIGenerateurYAML() = 0;                                    // slot 0
    virtual void vAddRef() = 0;                                                       // slot 1
    virtual void vRelease() = 0;                                                      // slot 2
    virtual void vGenereCommentaire(IPresentationYAML* piPresentation, bool bRetour) = 0;  // slot 3
    virtual bool vbGenereValeur(const CAny* pclValeur) = 0;                           // slot 4
    virtual void vPreGenereObjet() = 0;                                               // slot 5
    virtual void vPreGenereMembre(const wchar_t* pszNom) = 0;                         // slot 6
    virtual void vPostGenereMembre(uint32_t nInutilise) = 0;                          // slot 7
    virtual void vPostGenereObjet(uint32_t nInutilise) = 0;                           // slot 8
    virtual void vPreGenereTableau() = 0;                                             // slot 9
    virtual void vPreGenereElement() = 0;                                             // slot 10
    virtual void vPostGenereElement(uint32_t nInutilise) = 0;                         // slot 11
    virtual void vPostGenereTableau(uint32_t nInutilise) = 0;                         // slot 12
    virtual CXYString<char> vcszGetYAML() = 0;                                        // slot 13
    virtual CXError* vpclGetErreur() = 0;                                             // slot 14
    virtual void vGenereAncre(const wchar_t* pszNom) = 0;                             // slot 15
    virtual void vGenereAlias(const wchar_t* pszNom) = 0;                             // slot 16
    virtual void vGenereTag(const wchar_t* pszTag) = 0;                               // slot 17

protected:
    ~IGenerateurYAML() = default;
};

namespace FactoryYAMLSlot {
enum : int { vnGetVersionIFactoryYAML = 0, vpiAnalyse = 1, vpiConstruitGenerateur = 2, vpiConstruitPresentation = 3 };
}
namespace ElementYAMLSlot {
enum : int {
    vnGetVersionIElementYAML = 0,
    vAddRef = 1,
    vRelease = 2,
    veParcourt = 3,
    vSetPointeurOpaque = 4,
    vpGetPointeurOpaque = 5,
    vpiGetPresentationAvant = 6,
    vpiGetPresentationInterne = 7,
    vpiGetPresentationApres = 8,
    vcszGetNomAlias = 9,
    vcszGetTag = 10,
};
}
namespace ObjetYAMLSlot {
enum : int { vnGetVersionIObjetYAML = 0, veParcourtMembre = 1, vpiGetPresentationAvant = 2, vpiGetPresentationApres = 3 };
}
namespace TableauYAMLSlot {
enum : int { vnGetVersionIObjetYAML = 0, vnGetNbElement = 1, veParcourtElement = 2 };
}
namespace VisiteurYAMLSlot {
enum : int { veVisiteValeur = 1, veVisiteObjet = 2, veVisiteMembre = 3, veVisiteTableau = 4, veVisiteElement = 5 };
}
namespace PresentationYAMLSlot {
enum : int { AddRef = 0, Release = 1, vnGetVersionIPresentationYAML = 2, vcszGetPresentation = 3, vSetPresentation = 4 };
}
namespace GenerateurYAMLSlot {
enum : int {
    vnGetVersionIGenerateurYAML = 0,
    vAddRef = 1,
    vRelease = 2,
    vGenereCommentaire = 3,
    vbGenereValeur = 4,
    vPreGenereObjet = 5,
    vPreGenereMembre = 6,
    vPostGenereMembre = 7,
    vPostGenereObjet = 8,
    vPreGenereTableau = 9,
    vPreGenereElement = 10,
    vPostGenereElement = 11,
    vPostGenereTableau = 12,
    vcszGetYAML = 13,
    vpclGetErreur = 14,
    vGenereAncre = 15,
    vGenereAlias = 16,
    vGenereTag = 17,
};
}
