/*
 * Works on schema particles through their interfaces: it reads the kind of a particle first and
 * then casts it to the matching interface, so the kind decides every cast. Names, namespaces and
 * associated types obtained this way feed the node check and the comparison of particles. Searches
 * by name and the ordered walk for insertions are delegated to CGestionContenuXSD. Conversions go
 * from the particle to its type, then to the type's content kind, and end in CTypeXSD or
 * CConversionXSD, or in a "no value" error. Types and particles taken along the way are released
 * before returning, unless they are the result.
 */
#include "xml/typesxsd/ValideurContrainteXSD.h"

#include <libxml/xmlschemastypes.h>

#include <cstdlib>
#include <cstring>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/values/Any.h"
#include "xml/schema/GestionContenuXSD.h"
#include "xml/schema/ParticuleBase.h"
#include "xml/typesxsd/ConversionXSD.h"
#include "xml/typesxsd/TrouvePositionNoeud.h"
#include "xml/typesxsd/TypeXSD.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {

bool bGenreType(int e) { return e == eXSD_TYPE_PREDEFINI || e == eXSD_TYPE_SIMPLE || e == eXSD_TYPE_COMPLEXE; }
bool bGenreElement(int e) { return e == eXSD_ELEMENT || e == eXSD_ELEMENT_ANY; }
bool bGenreAttribut(int e) { return e == eXSD_ATTRIBUT || e == eXSD_ATTRIBUT_ANY; }

bool bVide(const char* p) { return !p || !*p; }

// Local names byte for byte; namespaces both empty or absent, or both
// present and equal.
bool bMemeNomNS(const char* pszNomA, const char* pszNSA, const char* pszNomB, const char* pszNSB) {
    // A null name matches nothing, not even another null name. s_bValideNoeud relies on this when
    // it passes a second choice that is not set.
    if (!pszNomA || !pszNomB || std::strcmp(pszNomA, pszNomB) != 0) return false;
    if (bVide(pszNSA) || bVide(pszNSB)) return bVide(pszNSA) && bVide(pszNSB);
    return std::strcmp(pszNSA, pszNSB) == 0;
}

// The cast goes from the interface across to the common base class. It gives null for a null
// pointer or a particle built on another class, which callers cannot tell from a particle without
// a document.
CDocumentXSD* pclDocumentDe(IParticuleXSD* pi) {
    const auto* pcl = dynamic_cast<const CBaseParticuleXSD*>(pi);
    return pcl ? pcl->pclGetDocument() : nullptr;
}

CXYString<wchar_t> sLarge(const char* psz) { return psz && *psz ? UTF8_To_CWString(psz) : CXYString<wchar_t>(); }

// The node's name is preferred over the type's because it points at the place in the data. The
// wide string is a temporary that lives until the end of the SetUserError call, so its pointer
// must not be kept beyond that statement.
void ErreurSansValeur(CXError* pclErreur, xmlNodePtr pNoeud, const char* pszNomType) {
    if (!pclErreur) return;
    const char* psz = pNoeud && pNoeud->name ? reinterpret_cast<const char*>(pNoeud->name) : pszNomType;
    pclErreur->SetUserError(&gstMyModuleInfo4, kXSD_ERR_SANS_VALEUR, sLarge(psz).pszGet());
}

}  // namespace

// Turns a null particle into eXSD_AUCUN. The methods that start from this call can therefore take
// null: none of the kind tests match and they reach their default answer.
eTYPE_PARTICULE_XSD CValideurContrainteXSD::s_eGetTypeNoeud(IParticuleXSD* piParticule) {
    return piParticule ? piParticule->eGetType() : eXSD_AUCUN;
}

const char* CValideurContrainteXSD::s_pszGetNomNoeud(IParticuleXSD* piParticule, int bNomTypeSiAnonyme) {
    const int e = s_eGetTypeNoeud(piParticule);
    if (bGenreElement(e)) {
        auto* piElement = static_cast<IElementXSD*>(piParticule);
        const char* psz = piElement->pszGetNom();
        if (!psz && bNomTypeSiAnonyme) {
            // The name belongs to the schema, which the element keeps alive.
            if (ITypeXSD* piType = piElement->piGetType()) {
                psz = piType->pszGetNom();
                piType->ReleaseRef();
            }
        }
        return psz;
    }
    if (bGenreType(e)) return static_cast<ITypeXSD*>(piParticule)->pszGetNom();
    if (bGenreAttribut(e)) return static_cast<IAttributXSD*>(piParticule)->pszGetNom();
    return nullptr;
}

const char* CValideurContrainteXSD::s_pszGetNSNoeud(IParticuleXSD* piParticule) {
    const int e = s_eGetTypeNoeud(piParticule);
    // Unlike the name lookup, this leaves element wildcards out: they get a null namespace.
    if (e == eXSD_ELEMENT) return static_cast<IElementXSD*>(piParticule)->pszGetTargetNamespace();
    if (bGenreType(e)) return static_cast<ITypeXSD*>(piParticule)->pszGetTargetNamespace();
    if (bGenreAttribut(e)) return static_cast<IAttributXSD*>(piParticule)->pszGetTargetNamespace();
    return nullptr;
}

ITypeXSD* CValideurContrainteXSD::s_piGetTypeAssocie(IParticuleXSD* piParticule) {
    const int e = s_eGetTypeNoeud(piParticule);
    if (bGenreElement(e)) return static_cast<IElementXSD*>(piParticule)->piGetType();
    if (bGenreAttribut(e)) return static_cast<IAttributXSD*>(piParticule)->piGetType();
    if (bGenreType(e)) {
        // The other branches return a type that the caller must release, so a type returned as its
        // own type needs a reference added. Without it the caller's release would drop a reference
        // that belongs to someone else.
        piParticule->AddRef();
        return static_cast<ITypeXSD*>(piParticule);
    }
    return nullptr;
}

IParticuleXSD* CValideurContrainteXSD::s_piTrouveSousParticule(IParticuleXSD* piParticule, const char* pszNom,
                                                              const char*) {
    IParticuleXSD* pi = nullptr;
    if (!CGestionContenuXSD::s_bTrouveSousParticule(piParticule, pszNom, &pi)) {
        // If a failed search has left a particle in pi, its reference is dropped here, because the
        // caller receives null and could not release it.
        if (pi) pi->ReleaseRef();
        return nullptr;
    }
    return pi;
}

bool CValideurContrainteXSD::s_bExisteSousValideurContrainte(IParticuleXSD* piParticule, const char* pszNom,
                                                             const char* pszNS) {
    IParticuleXSD* pi = s_piTrouveSousParticule(piParticule, pszNom, pszNS);
    if (!pi) return false;
    // The search hands over a reference even when only the existence matters.
    pi->ReleaseRef();
    return true;
}

IAttributXSD* CValideurContrainteXSD::s_piTrouveAttributXSDNoeud(IParticuleXSD* piParticule, const char* pszNom,
                                                                const char*) {
    IAttributXSD* pi = nullptr;
    if (!CGestionContenuXSD::s_bTrouveParticuleAttribut(piParticule, pszNom, &pi)) {
        if (pi) pi->ReleaseRef();
        return nullptr;
    }
    return pi;
}

bool CValideurContrainteXSD::s_bExisteValideurContrainteAttribut(IParticuleXSD* piParticule, const char* pszNom,
                                                                 const char* pszNS) {
    IAttributXSD* pi = s_piTrouveAttributXSDNoeud(piParticule, pszNom, pszNS);
    if (!pi) return false;
    pi->ReleaseRef();
    return true;
}

IParticuleXSD* CValideurContrainteXSD::s_piTrouveSousParticuleUnique(IParticuleXSD* piParticule) {
    const int e = s_eGetTypeNoeud(piParticule);
    IParticuleXSD* piContenu = nullptr;
    if (e == eXSD_ELEMENT) {
        // An element is answered through its type. The nested call receives a type, so it goes on
        // to the code below and does not come back to this branch.
        ITypeXSD* piType = static_cast<IElementXSD*>(piParticule)->piGetType();
        if (!piType) return nullptr;
        IParticuleXSD* pi = s_piTrouveSousParticuleUnique(piType);
        piType->ReleaseRef();
        return pi;
    }
    if (e != eXSD_TYPE_COMPLEXE) return nullptr;
    // The first content particle, from the base types when the type has none.
    ITypeXSD* piType = static_cast<ITypeXSD*>(piParticule);
    // The climb releases each type it leaves. Adding a reference to the starting type lets it be
    // treated like the bases, without using up the caller's reference.
    piType->AddRef();
    // The limit of 256 ends the climb even if the chain of bases loops. In that case piContenu is
    // still null and the answer is null.
    for (int n = 0; piType && n < 256; ++n) {
        piContenu = piType->piGetSousParticule(0);
        if (piContenu) {
            // A second top-level particle means there is no single child. The loop still ends
            // here: a type that has content of its own, even ambiguous content, does not fall back
            // to its base.
            IParticuleXSD* piSecond = piType->piGetSousParticule(1);
            if (piSecond) {
                piSecond->ReleaseRef();
                piContenu->ReleaseRef();
                piContenu = nullptr;
            }
            break;
        }
        // The base is fetched before the current type is released, since that release may destroy
        // the object being asked.
        ITypeXSD* piBase = piType->eGetType() == eXSD_TYPE_COMPLEXE ? piType->piGetTypeBase() : nullptr;
        piType->ReleaseRef();
        piType = piBase;
    }
    // Still set when content was found or the limit was reached; null when the chain ran out of
    // complex types.
    if (piType) piType->ReleaseRef();
    // Down the groups that hold a single sub-particle.
    for (int n = 0; piContenu && n < 256; ++n) {
        const int eContenu = piContenu->eGetType();
        // The reference held in piContenu passes to the caller. An element is returned as it is,
        // without looking into its type.
        if (bGenreType(eContenu) || eContenu == eXSD_ELEMENT) return piContenu;
        // A wildcard or another kind has no single named child to offer; the break leads to the
        // release after the loop and to null.
        if (eContenu != eXSD_SEQUENCE && eContenu != eXSD_CHOICE && eContenu != eXSD_ALL) break;
        // Both members are fetched while the group is still held. The first one then takes the
        // group's place: a sequence holding a choice holding element a goes from sequence to
        // choice to a. A group with two members gives null, and an empty group ends the loop with
        // null too.
        IParticuleXSD* piPremier = piContenu->piGetSousParticule(0);
        IParticuleXSD* piSecond = piPremier ? piContenu->piGetSousParticule(1) : nullptr;
        piContenu->ReleaseRef();
        piContenu = nullptr;
        if (piSecond) {
            piSecond->ReleaseRef();
            if (piPremier) piPremier->ReleaseRef();
            return nullptr;
        }
        piContenu = piPremier;
    }
    if (piContenu) piContenu->ReleaseRef();
    return nullptr;
}

// A node is accepted under up to two names, each with its own namespace: the element's and its
// type's. For an element adresse of type TAdresse, a node with either name passes if the namespace
// agrees. An attribute particle or a null one supplies no name, so any node is refused with the
// unexpected-node error.
bool CValideurContrainteXSD::s_bValideNoeud(IParticuleXSD* piParticule, xmlNodePtr pNoeud, CXError* pclErreur) {
    if (!pNoeud) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXSD_ERR_NOEUD_NUL);
        return false;
    }
    const char* pszNom1 = nullptr;
    const char* pszNS1 = nullptr;
    const char* pszNom2 = nullptr;
    const char* pszNS2 = nullptr;
    const int e = s_eGetTypeNoeud(piParticule);
    if (bGenreElement(e)) {
        auto* piElement = static_cast<IElementXSD*>(piParticule);
        if (ITypeXSD* piType = piElement->piGetType()) {
            pszNom2 = piType->pszGetNom();
            pszNS2 = piType->pszGetTargetNamespace();
            piType->ReleaseRef();
        }
        pszNom1 = piElement->pszGetNom();
        pszNS1 = piElement->pszGetTargetNamespace();
        // An element without a name moves its type's name to first place, so that the error text
        // below has a name to show, and clears the second choice.
        if (!pszNom1) {
            pszNom1 = pszNom2;
            pszNS1 = pszNS2;
            pszNom2 = pszNS2 = nullptr;
        }
    } else if (bGenreType(e)) {
        pszNom1 = static_cast<ITypeXSD*>(piParticule)->pszGetNom();
        pszNS1 = static_cast<ITypeXSD*>(piParticule)->pszGetTargetNamespace();
    }
    const char* pszNomNoeud = reinterpret_cast<const char*>(pNoeud->name);
    // A node without a namespace gives null here, which the comparison treats like an empty
    // namespace in the schema.
    const char* pszNSNoeud = pNoeud->ns ? reinterpret_cast<const char*>(pNoeud->ns->href) : nullptr;
    if (bMemeNomNS(pszNom1, pszNS1, pszNomNoeud, pszNSNoeud) || bMemeNomNS(pszNom2, pszNS2, pszNomNoeud, pszNSNoeud)) {
        return true;
    }
    if (pclErreur) {
        // The namespace shown is the second choice's, as the message has it.
        const CXYString<wchar_t> a = sLarge(pszNS2), b = sLarge(pszNom1), c = sLarge(pszNSNoeud), d = sLarge(pszNomNoeud);
        pclErreur->SetUserError(&gstMyModuleInfo4, kXSD_ERR_NOEUD_INATTENDU, a.pszGet(), b.pszGet(), c.pszGet(),
                                d.pszGet());
    }
    return false;
}

bool CValideurContrainteXSD::s_bEstCompatible(IParticuleXSD* piA, IParticuleXSD* piB) {
    // Identity is tested first, so it also covers two null pointers, and groups and wildcards,
    // which are compatible only with themselves because of the kind test below.
    if (piA == piB) return true;
    if (!piA || !piB) return false;
    const int e = piA->eGetType();
    if (e != piB->eGetType()) return false;
    if (!bGenreType(e) && e != eXSD_ELEMENT && e != eXSD_ATTRIBUT) return false;
    // Within one document each type, element and attribute is one shared
    // object: distinct objects are distinct things.
    if (pclDocumentDe(piA) == pclDocumentDe(piB)) return false;
    const char* pszNomA = s_pszGetNomNoeud(piA, 0);
    // Across documents the name is the only link between two declarations, so unnamed ones cannot
    // be matched.
    if (bVide(pszNomA)) return false;
    // Types have their own comparison in CGestionContenuXSD; elements and attributes are compared
    // by local name and namespace.
    if (bGenreType(e)) return CGestionContenuXSD::s_bMemeTypeXSD(static_cast<ITypeXSD*>(piA), static_cast<ITypeXSD*>(piB));
    return bMemeNomNS(pszNomA, s_pszGetNSNoeud(piA), s_pszGetNomNoeud(piB, 0), s_pszGetNSNoeud(piB));
}

bool CValideurContrainteXSD::s_bSeSubsitueA(IParticuleXSD* piA, IParticuleXSD* piB) {
    // An element is not a substitute for itself: the same object on both sides gives false. A
    // caller that accepts either case must test s_bEstCompatible as well.
    if (!piA || !piB || piA == piB) return false;
    if (piA->eGetType() != eXSD_ELEMENT || piB->eGetType() != eXSD_ELEMENT) return false;
    // The question is put to B, the element being replaced, with A as the candidate. Swapping the
    // two changes the meaning.
    return static_cast<IElementXSD*>(piB)->bEstSubstituablePar(static_cast<IElementXSD*>(piA)) != 0;
}

xmlNodePtr CValideurContrainteXSD::s_pstTrouvePlaceInsertionNoeud(IParticuleXSD* piParticule, xmlNodePtr pParent,
                                                                  const char* pszNom, const char*) {
    if (!piParticule || !pParent) return nullptr;
    CTrouvePositionNoeud clVisiteur(pParent, pszNom);
    // The walk returns 1 when no visit stopped it, which means the schema did not reach pszNom and
    // the node is to be appended. Otherwise the cursor is the answer. With schema order a, b, c
    // and children a, a, c, a new b moves the cursor past both a nodes and stops, giving c as the
    // node to insert before.
    if (CGestionContenuXSD::s_eParcoursSousParticule(piParticule, &clVisiteur) == 1) return nullptr;
    return clVisiteur.pGetCurseur();
}

bool CValideurContrainteXSD::s_bConvertiValeurXMLVersCAny(IParticuleXSD* piParticule, xmlNodePtr pNoeud,
                                                          const unsigned char* pszTexte, CAny* pclValeur,
                                                          CXError* pclErreur) {
    const int e = s_eGetTypeNoeud(piParticule);
    if (bGenreType(e)) {
        return __s_bConvertiValeurXMLVersCAny(static_cast<ITypeXSD*>(piParticule), pNoeud, pszTexte, pclValeur,
                                              pclErreur);
    }
    if (e == eXSD_ELEMENT_ANY || e == eXSD_ATTRIBUT_ANY) {
        // A wildcard is converted as anyType whatever the node holds. The built-in type belongs to
        // libxml2 and is not released here.
        return CConversionXSD::s_bXMLVersCAny(xmlSchemaGetBuiltInType(XML_SCHEMAS_ANYTYPE), pNoeud, pszTexte,
                                              pclValeur, pclErreur);
    }
    if (e == eXSD_ELEMENT || e == eXSD_ATTRIBUT) {
        // An element or attribute with no type does not return from this block; it falls through
        // to the "no value" error below.
        ITypeXSD* piType = s_piGetTypeAssocie(piParticule);
        if (piType) {
            const bool b = __s_bConvertiValeurXMLVersCAny(piType, pNoeud, pszTexte, pclValeur, pclErreur);
            piType->ReleaseRef();
            return b;
        }
    }
    ErreurSansValeur(pclErreur, pNoeud, s_pszGetNomNoeud(piParticule, 1));
    return false;
}

bool CValideurContrainteXSD::s_bConvertiValeurCAnyVersXML(IParticuleXSD* piParticule, xmlNodePtr pNoeud,
                                                          const CAny* pclValeur, char** ppszTexte,
                                                          CXError* pclErreur) {
    // Cleared before anything else, so that the paths that fail without converting leave null,
    // which the caller may pass to free.
    if (ppszTexte) *ppszTexte = nullptr;
    const int e = s_eGetTypeNoeud(piParticule);
    if (bGenreType(e)) {
        return __s_bConvertiValeurCAnyVersXML(static_cast<ITypeXSD*>(piParticule), pNoeud, pclValeur, ppszTexte,
                                              pclErreur);
    }
    if (e == eXSD_ELEMENT_ANY || e == eXSD_ATTRIBUT_ANY) {
        // No schema accompanies the built-in type here, whereas a typed particle passes on its
        // document's schema through CTypeXSD.
        return CConversionXSD::s_bCAnyVersXML(xmlSchemaGetBuiltInType(XML_SCHEMAS_ANYTYPE), nullptr, pNoeud,
                                              pclValeur, ppszTexte, pclErreur);
    }
    if (e == eXSD_ELEMENT || e == eXSD_ATTRIBUT) {
        ITypeXSD* piType = s_piGetTypeAssocie(piParticule);
        if (piType) {
            // The result is kept in a local so that the type's reference can be dropped before
            // returning.
            const bool b = __s_bConvertiValeurCAnyVersXML(piType, pNoeud, pclValeur, ppszTexte, pclErreur);
            piType->ReleaseRef();
            return b;
        }
    }
    ErreurSansValeur(pclErreur, pNoeud, s_pszGetNomNoeud(piParticule, 1));
    return false;
}

bool CValideurContrainteXSD::__s_bConvertiValeurXMLVersCAny(ITypeXSD* piType, xmlNodePtr pNoeud,
                                                            const unsigned char* pszTexte, CAny* pclValeur,
                                                            CXError* pclErreur) {
    // The conversion methods belong to CTypeXSD and not to the interface. A type implemented by
    // another class leaves pclType null, skips both branches and ends in the error.
    const auto* pclType = dynamic_cast<const CTypeXSD*>(piType);
    const int e = piType ? piType->eGetType() : eXSD_AUCUN;
    if (pclType && (e == eXSD_TYPE_PREDEFINI || e == eXSD_TYPE_SIMPLE)) {
        return pclType->bConvertiValeurXMLVersCAny(pNoeud, pszTexte, pclValeur, pclErreur);
    }
    if (pclType && e == eXSD_TYPE_COMPLEXE) {
        const int eContenu = piType->eGetTypeContenu();
        // Mixed content (3) takes the text as a wide string without checking it against the type;
        // null or empty text gives an empty string. Without a value object to fill, this case ends
        // in the error.
        if (eContenu == 3 && pclValeur) {
            const CXYString<wchar_t> s = sLarge(reinterpret_cast<const char*>(pszTexte));
            pclValeur->__SetType(ANYTYPE_KLDSTRW);
            pclValeur->SetValueFromUNICODE(s.pszGet());
            return true;
        }
        // Complex types with simple or basic content (4, 5) hold text that their type can convert,
        // as a simple type would. Element-only, empty and any content have no text value and go to
        // the error.
        if (eContenu == 4 || eContenu == 5) {
            return pclType->bConvertiValeurXMLVersCAny(pNoeud, pszTexte, pclValeur, pclErreur);
        }
    }
    ErreurSansValeur(pclErreur, pNoeud, piType ? piType->pszGetNom() : nullptr);
    return false;
}

bool CValideurContrainteXSD::__s_bConvertiValeurCAnyVersXML(ITypeXSD* piType, xmlNodePtr pNoeud,
                                                            const CAny* pclValeur, char** ppszTexte,
                                                            CXError* pclErreur) {
    if (ppszTexte) *ppszTexte = nullptr;
    const auto* pclType = dynamic_cast<const CTypeXSD*>(piType);
    const int e = piType ? piType->eGetType() : eXSD_AUCUN;
    if (pclType && (e == eXSD_TYPE_PREDEFINI || e == eXSD_TYPE_SIMPLE)) {
        return pclType->bConvertiValeurCAnyVersXML(pNoeud, pclValeur, ppszTexte, pclErreur);
    }
    if (pclType && e == eXSD_TYPE_COMPLEXE) {
        const int eContenu = piType->eGetTypeContenu();
        if (eContenu == 3 && pclValeur && ppszTexte) {
            // Mixed content takes the value's text unchecked.
            *ppszTexte = CConversionXSD::s_pszTexteLibre(*pclValeur);
            if (*ppszTexte) return true;
            if (pclErreur) {
                // Sixteen characters are enough for a 32-bit number: the longest, -2147483648,
                // takes 11 plus the terminator.
                wchar_t wsz[16];
                std::swprintf(wsz, 16, L"%d", pclValeur->nGetTypeCode());
                pclErreur->SetUserError(&gstMyModuleInfo4, kXSD_ERR_VALEUR_NON_ECRITE, wsz);
            }
            return false;
        }
        if (eContenu == 4 || eContenu == 5) {
            return pclType->bConvertiValeurCAnyVersXML(pNoeud, pclValeur, ppszTexte, pclErreur);
        }
        // Writing an empty value to a type with empty content succeeds with no text, so a caller
        // must accept true together with a null *ppszTexte. The reading direction has no such case
        // and reports an error for empty content.
        if (eContenu == 1 && pclValeur && pclValeur->nGetTypeCode() == ANYTYPE_VIDE) return true;
    }
    ErreurSansValeur(pclErreur, pNoeud, piType ? piType->pszGetNom() : nullptr);
    return false;
}
