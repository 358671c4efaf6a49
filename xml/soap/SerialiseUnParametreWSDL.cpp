#include "xml/soap/SerialiseUnParametreWSDL.h"

#include "base/abi/ISoapOperationCaller.h"

#include <cstdlib>
#include <vector>

#include "base/abi/INamespaceXML.h"
#include "base/abi/INoeudXML.h"
#include "base/abi/IParticuleXSD.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/values/Any.h"
#include "base/abi/IObjetBase.h"
#include "base/abi/ITableauExterne.h"
#include "base/abi/IVM.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/entite/ErreursEntiteXSD.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/schema/GestionContenuXSD.h"
#include "xml/lang/StubsXML.h"
#include "xml/soap/ErreursSOAP.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/soap/detail/OutilsSOAP.h"
#include "xml/typesxsd/ValideurContrainteXSD.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {
std::string sTexte(const char* psz) { return psz ? psz : ""; }

// The i-th element of a language array; a failure is reported in the
// caller's error when it gives one.
bool bLitElementTableauWSDL(ITableauExterne* piTableau, int i, CAny& clElement, CXError* pclErreur) {
    CXError clLocale(&gstMyModuleInfo4);
    return piTableau->vbGetElement(i, &clElement, pclErreur ? pclErreur : &clLocale);
}
}  // namespace

void CSerialiseUnParametreWSDL::__s_GetTypeEtNamespaceFromParticule(IParticuleXSD* piParticule, std::string& sNomType,
                                                                    std::string& sNSElement, std::string& sNSType) {
    if (!piParticule) return;
    const int e = piParticule->eGetType();
    if (bEstType(e)) {
        auto* piType = static_cast<ITypeXSD*>(piParticule);
        sNomType = sTexte(piType->pszGetNom());
        sNSElement = sNSType = sTexte(piType->pszGetTargetNamespace());
    } else if (e == eXSD_ELEMENT) {
        auto* piElement = static_cast<IElementXSD*>(piParticule);
        sNSElement = sTexte(piElement->pszGetTargetNamespace());
        ITypeXSD* piType = piElement->piGetType();
        if (piType) {
            sNomType = sTexte(piType->pszGetNom());
            sNSType = sTexte(piType->pszGetTargetNamespace());
            piType->ReleaseRef();
        }
    }
}

bool CSerialiseUnParametreWSDL::s_bPrefixePourURI(INoeudXML* piNoeud, const char* pszURI, std::string& sPrefixe,
                                                  bool bAffecteAuNoeud) {
    INamespaceXML* piNs = piNoeud->piGetNamespaceParURI(pszURI);
    if (!piNs) {
        CXYString<char> sGenere;
        piNoeud->vGenerePrefixeNamespaceUnique("ns%d", &sGenere);
        if (!piNoeud->bDeclareNamespace(sGenere.pszGet(), pszURI, &piNs)) return false;
        if (!piNs) piNs = piNoeud->piGetNamespaceParURI(pszURI);
        if (!piNs) return false;
    }
    sPrefixe = sTexte(piNs->pszGetNom());
    bool bOk = true;
    if (bAffecteAuNoeud) bOk = piNoeud->bSetNamespace(piNs);
    piNs->ReleaseRef();
    return bOk;
}

bool CSerialiseUnParametreWSDL::s_bAjouteNoeudEtDeclareNS(INoeudXML* piParent, const char* pszNom, const char* pszURI,
                                                          IParticuleXSD* piParticule, const char* pszTexte, int eUse,
                                                          CXError* pclErreur, INoeudXML** ppiFils) {
    if (ppiFils) *ppiFils = nullptr;
    INoeudXML* piFils = nullptr;
    if (!piParent || !piParent->vbAjouteFilsUTF8(pszNom, pszTexte, &piFils) || !piFils) return bErreurAjout(pclErreur);
    std::string sNomType, sNSElement, sNSType;
    __s_GetTypeEtNamespaceFromParticule(piParticule, sNomType, sNSElement, sNSType);
    if (sNomType.empty()) sNomType = sTexte(pszNom);
    std::string sURI;
    if (pszURI)
        sURI = pszURI;
    else if (piParticule && piParticule->eGetType() != eXSD_TYPE_PREDEFINI)
        sURI = sNSElement;
    bool bOk = true;
    std::string sPrefixe;
    if (!sURI.empty()) bOk = s_bPrefixePourURI(piFils, sURI.c_str(), sPrefixe, true);
    std::string sPrefixeType;
    if (bOk && !sNSType.empty()) bOk = s_bPrefixePourURI(piFils, sNSType.c_str(), sPrefixeType, false);
    if (bOk && eUse == 2) {
        const std::string sValeur = sPrefixeType.empty() ? sNomType : sPrefixeType + ":" + sNomType;
        bOk = piFils->vbSetAttribut("xsi:type", sValeur.c_str());
    }
    if (!bOk) {
        piFils->ReleaseRef();
        return bErreurAjout(pclErreur);
    }
    if (!__s_bSerialiseInfosSoapArray(piFils, piParticule, pszNom, pclErreur)) {
        piFils->ReleaseRef();
        return false;
    }
    if (ppiFils)
        *ppiFils = piFils;
    else
        piFils->ReleaseRef();
    return true;
}

bool CSerialiseUnParametreWSDL::__s_bGetInfoSoapArray(IParticuleXSD* piParticule, std::string& sNomItem,
                                                      std::string& sNSItem) {
    if (!piParticule) return false;
    ITypeXSD* piType = nullptr;
    const int e = piParticule->eGetType();
    if (bEstType(e)) {
        piType = static_cast<ITypeXSD*>(piParticule);
        piType->AddRef();
    } else if (e == eXSD_ELEMENT) {
        piType = static_cast<IElementXSD*>(piParticule)->piGetType();
    }
    if (!piType) return false;
    const bool bTableau = piType->vbIsDerivedFrom("Array", kNS_SOAP_ENCODING) != 0;
    if (bTableau) {
        sNomItem.clear();
        sNSItem.clear();
        IParticuleXSD* piSous = piType->piGetSousParticule(0);
        if (piSous && piSous->eGetType() == eXSD_SEQUENCE) {
            IParticuleXSD* piPremier = piSous->piGetSousParticule(0);
            piSous->ReleaseRef();
            piSous = piPremier;
        }
        if (piSous) {
            std::string sNSElement;
            __s_GetTypeEtNamespaceFromParticule(piSous, sNomItem, sNSElement, sNSItem);
            piSous->ReleaseRef();
        }
    }
    piType->ReleaseRef();
    return bTableau;
}

IParticuleXSD* CSerialiseUnParametreWSDL::s_piGetItemSoapArray(IParticuleXSD* piParticule) {
    std::string sNomItem, sNSItem;
    if (!__s_bGetInfoSoapArray(piParticule, sNomItem, sNSItem)) return nullptr;
    ITypeXSD* piType = nullptr;
    if (bEstType(piParticule->eGetType())) {
        piType = static_cast<ITypeXSD*>(piParticule);
        piType->AddRef();
    } else if (piParticule->eGetType() == eXSD_ELEMENT) {
        piType = static_cast<IElementXSD*>(piParticule)->piGetType();
    }
    if (!piType) return nullptr;
    IParticuleXSD* piItem = piType->piGetSousParticule(0);
    piType->ReleaseRef();
    if (piItem && piItem->eGetType() == eXSD_SEQUENCE) {
        IParticuleXSD* piPremier = piItem->piGetSousParticule(0);
        piItem->ReleaseRef();
        piItem = piPremier;
    }
    // Only an item element typed by the array's item type is written.
    if (piItem && piItem->eGetType() != eXSD_ELEMENT) {
        piItem->ReleaseRef();
        piItem = nullptr;
    }
    return piItem;
}

bool CSerialiseUnParametreWSDL::_bSerialiseTableauSoap(ITableauExterne* piTableau, IParticuleXSD* piItem,
                                                        INoeudXML* piParent, CXError* pclErreur) {
    const char* pszNom = _pszNomParametre();
    INoeudXML* piTableauXML = _piAjouteElementParametre(piParent, nullptr, pclErreur);
    if (!piTableauXML) return false;
    const int n = piTableau->vnGetNbElement();
    // The array type with its size: "xsd:string[3]".
    bool bOk = __s_bSerialiseInfosSoapArray(piTableauXML, m_piParticule, pszNom, pclErreur, n < 0 ? 0 : n);
    for (int i = 0; bOk && i < n; ++i) {
        CAny clElement;
        if (!bLitElementTableauWSDL(piTableau, i, clElement, pclErreur)) {
            bOk = false;
            break;
        }
        // Items are unqualified accessors; each is written even when it
        // holds no text, so that positions are kept.
        CSerialiseUnParametreWSDL clItem(piItem, "", "", 0, m_piVM, m_eUse);
        const bool bVide = clElement.nGetTypeCode() == 0;
        bOk = bVide ? s_bAjouteNoeudEtDeclareNS(piTableauXML, CValideurContrainteXSD::s_pszGetNomNoeud(piItem, 1), "",
                                                piItem, nullptr, m_eUse, pclErreur)
                    : clItem.bSerialiseParametreAny(&clElement, piTableauXML, pclErreur);
    }
    piTableauXML->ReleaseRef();
    return bOk;
}

bool CSerialiseUnParametreWSDL::__s_bSerialiseInfosSoapArray(INoeudXML* piNoeud, IParticuleXSD* piParticule,
                                                             const char* pszDefaut, CXError* pclErreur, int nNombre) {
    std::string sNomItem, sNSItem;
    if (!__s_bGetInfoSoapArray(piParticule, sNomItem, sNSItem)) return true;
    if (sNomItem.empty()) sNomItem = sTexte(pszDefaut);
    std::string sPrefixeEnc, sPrefixeItem;
    if (INamespaceXML* pi = piNoeud->piGetNamespaceParURI(kNS_SOAP_ENCODING)) {
        sPrefixeEnc = sTexte(pi->pszGetNom());
        pi->ReleaseRef();
    }
    if (!sNSItem.empty())
        if (INamespaceXML* pi = piNoeud->piGetNamespaceParURI(sNSItem.c_str())) {
            sPrefixeItem = sTexte(pi->pszGetNom());
            pi->ReleaseRef();
        }
    const std::string sAttribut = sPrefixeEnc.empty() ? "arrayType" : sPrefixeEnc + ":arrayType";
    const std::string sTaille = nNombre >= 0 ? std::to_string(nNombre) : std::string();
    const std::string sValeur = (sPrefixeItem.empty() ? sNomItem : sPrefixeItem + ":" + sNomItem) + "[" + sTaille + "]";
    if (!piNoeud->vbSetAttribut(sAttribut.c_str(), sValeur.c_str())) return bErreurAjout(pclErreur);
    return true;
}

CSerialiseUnParametreWSDL::CSerialiseUnParametreWSDL(IParticuleXSD* piParticule, const char* pszNom, const char* pszURI,
                                                     int bDequalifie, CParametreAppelWebService& clAppel, int eUse)
    : CSerialiseUnParametreWSDL(piParticule, pszNom, pszURI, bDequalifie, clAppel.piGetVM(), eUse) {}

CSerialiseUnParametreWSDL::CSerialiseUnParametreWSDL(IParticuleXSD* piParticule, const char* pszNom, const char* pszURI,
                                                     int bDequalifie, IVM* piVM, int eUse)
    : m_piParticule(piParticule),
      m_sNom(sTexte(pszNom)),
      m_sURI(sTexte(pszURI)),
      m_bAvecURI(pszURI != nullptr),
      m_bDequalifie(bDequalifie),
      m_piVM(piVM),
      m_eUse(eUse) {
    if (m_piParticule) m_piParticule->AddRef();
}

CSerialiseUnParametreWSDL::~CSerialiseUnParametreWSDL() {
    std::free(m_pszTexte);
    if (m_piParticule) m_piParticule->ReleaseRef();
}

std::string CSerialiseUnParametreWSDL::s_sURI(INoeudXML* piNoeud) {
    std::string s;
    if (INamespaceXML* pi = piNoeud->piGetNamespace()) {
        s = sTexte(pi->pszGetURI());
        pi->ReleaseRef();
    }
    return s;
}

void CSerialiseUnParametreWSDL::_Dequalifie(INoeudXML* piFils, INoeudXML* piParent) const {
    if (!m_bDequalifie) return;
    const std::string sFils = s_sURI(piFils);
    if (!sFils.empty() && sFils == s_sURI(piParent)) piFils->bSetNamespace(nullptr);
}

const char* CSerialiseUnParametreWSDL::_pszNomParametre() const {
    return m_sNom.empty() ? CValideurContrainteXSD::s_pszGetNomNoeud(m_piParticule, 1) : m_sNom.c_str();
}

INoeudXML* CSerialiseUnParametreWSDL::_piAjouteElementParametre(INoeudXML* piParent, const char* pszTexte,
                                                               CXError* pclErreur) const {
    INoeudXML* piFils = nullptr;
    if (!s_bAjouteNoeudEtDeclareNS(piParent, _pszNomParametre(), m_bAvecURI ? m_sURI.c_str() : nullptr, m_piParticule,
                                   pszTexte, m_eUse, pclErreur, &piFils))
        return nullptr;
    _Dequalifie(piFils, piParent);
    return piFils;
}

bool CSerialiseUnParametreWSDL::bSerialiseParametreAny(const CAny* pclValeur, INoeudXML* piParent, CXError* pclErreur) {
    // No value: nothing is written, the request goes on without the part.
    if (!pclValeur || pclValeur->nGetTypeCode() == 0) return true;
    const int nType = pclValeur->nGetTypeCode();
    if (nType == CParametreAppelWebService::kTYPE_OBJET || nType == CParametreAppelWebService::kTYPE_OBJET_VM) {
        if (!piParent) return bErreurAjout(pclErreur);
        std::vector<IEntiteXSD*> entites;
        bool b;
        if (nType == CParametreAppelWebService::kTYPE_OBJET) {
            IEntiteXSD* piEntite = _piEntiteDepuisObjet(pclValeur, pclErreur);
            if (piEntite) entites.push_back(piEntite);
            b = piEntite != nullptr;
        } else {
            // A language array for a SOAP-encoded array type: the items the
            // array type names, one per element.
            IObjetBase* piObjet = nullptr;
            pclValeur->nFillBuffer(&piObjet);
            ITableauExterne* piTableau = piObjet ? piObjet->vpiAsITableauExterne() : nullptr;
            if (IParticuleXSD* piItem = piTableau ? s_piGetItemSoapArray(m_piParticule) : nullptr) {
                b = _bSerialiseTableauSoap(piTableau, piItem, piParent, pclErreur);
                piItem->ReleaseRef();
                return b;
            }
            b = _bEntitesDepuisObjetVM(pclValeur, entites, pclErreur);
        }
        for (IEntiteXSD* piEntite : entites) {
            // A repeated element is written with every occurrence, in order.
            const int n = piEntite->vbIsAccesseurTableau() ? piEntite->vnGetNbHomonyme(0) : 1;
            for (int i = 0; b && i < (n > 1 ? n : 1); ++i) {
                IEntiteXSD* piOccurrence = n > 1 ? piEntite->vpiGetHomonyme(i) : piEntite;
                if (!piOccurrence) break;
                b = m_eUse == 2 ? __s_bSerialiseParametre_Encode(piParent, piOccurrence, m_piParticule, 2, pclErreur,
                                                                 m_sNom.empty() ? nullptr : m_sNom.c_str())
                                : _bSerialiseLiteral(piOccurrence, piParent, pclErreur);
                if (piOccurrence != piEntite) piOccurrence->vRelease();
            }
            piEntite->vRelease();
        }
        return b;
    }
    if (!piParent) return bErreurAjout(pclErreur);
    std::free(m_pszTexte);
    m_pszTexte = nullptr;
    xmlNodePtr pParent = static_cast<CXMLNoeudMosa*>(piParent)->pstGetNoeud();
    if (!CValideurContrainteXSD::s_bConvertiValeurCAnyVersXML(m_piParticule, pParent, pclValeur, &m_pszTexte,
                                                              pclErreur))
        return false;
    if (!m_pszTexte) return true;
    INoeudXML* piFils = _piAjouteElementParametre(piParent, m_pszTexte, pclErreur);
    if (!piFils) return false;
    piFils->ReleaseRef();
    return true;
}

bool CSerialiseUnParametreWSDL::bSerialiseParametreINoeudXML(IParametreWSDL* piPartie,
                                                             IPortWSDL::ISoapOperationCaller* piAppelant,
                                                             INoeudXML* piParent, CXError* pclErreur) {
    if (!piParent || !piAppelant) return bErreurAjout(pclErreur);
    INoeudXML* piFils = _piAjouteElementParametre(piParent, nullptr, pclErreur);
    if (!piFils) return false;
    const bool b = piAppelant->vbRemplitParametre(piPartie, piFils, pclErreur);
    piFils->ReleaseRef();
    return b;
}

IEntiteXSD* CSerialiseUnParametreWSDL::_piEntiteDepuisObjet(const CAny* pclValeur, CXError* pclErreur) const {
    IObjetBase* piObjet = nullptr;
    pclValeur->nFillBuffer(&piObjet);
    IObjetComposante* piComposante = piObjet ? piObjet->vpiGetIObjetComposante() : nullptr;
    auto* pclVariable = dynamic_cast<CEntiteXSD*>(piComposante);
    IEntiteXSD* piEntite = nullptr;
    if (pclVariable && pclVariable->piGetEntite()) {
        if (pclVariable->bEstCompatible(m_piParticule, 1, nullptr)) {
            piEntite = pclVariable->piGetEntite();
            piEntite->vAddRef();
        } else {
            // Another type: a new variable on the parameter's particle takes
            // the value over, members matched by name.
            auto* pclCopie = new CEntiteXSD();
            if (pclCopie->bInitialise(m_piParticule, nullptr)) {
                CXError clLocale(&gstMyModuleInfo4);
                CXError* pcl = pclErreur ? pclErreur : &clLocale;
                pclCopie->Affecte(pclVariable, 1, pcl);
                if (pcl->nGetUserErrorCode() == 0 && pclCopie->piGetEntite()) {
                    piEntite = pclCopie->piGetEntite();
                    piEntite->vAddRef();
                }
            } else if (pclErreur) {
                pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_NON_DISPONIBLE);
            }
            pclCopie->vRelease();
        }
    } else if (pclErreur) {
        // Only schema-typed variables are written as structured values.
        pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_AJOUT);
    }
    if (piComposante) piComposante->vRelease();
    return piEntite;
}

bool CSerialiseUnParametreWSDL::_bAffecteParVM(CEntiteXSD* pclCible, const CAny* pclSource,
                                               CXError* pclErreur) const {
    if (!m_piVM) return bErreurAjout(pclErreur);
    CAny clCible;
    clCible.__SetType(CParametreAppelWebService::kTYPE_OBJET);
    clCible.SetValue(static_cast<IObjetBase*>(pclCible->pGetIObjetBase()));
    CXError clLocale(&gstMyModuleInfo4);
    if (m_piVM->bAffecteVariable(&clCible, pclSource, pclErreur ? pclErreur : &clLocale)) return true;
    // A refusal the virtual machine did not explain is still an error.
    if (pclErreur && !pclErreur->bEstErreur()) bErreurAjout(pclErreur);
    return false;
}

bool CSerialiseUnParametreWSDL::_bEntitesDepuisObjetVM(const CAny* pclValeur, std::vector<IEntiteXSD*>& entites,
                                                       CXError* pclErreur) const {
    IObjetBase* piObjet = nullptr;
    pclValeur->nFillBuffer(&piObjet);
    if (!piObjet) return bErreurAjout(pclErreur);
    if (ITableauExterne* piTableau = piObjet->vpiAsITableauExterne())
        return _bEntitesDepuisTableau(piTableau, entites, pclErreur);
    // A language structure: a new variable on the particle receives it from
    // the virtual machine, members matched by name.
    auto* pclVariable = new CEntiteXSD();
    pclVariable->bInitialise(m_piParticule, nullptr);
    pclVariable->SetAccesSousEntiteUnique(true);
    const bool b = _bAffecteParVM(pclVariable, pclValeur, pclErreur) && pclVariable->piGetEntite();
    if (b) {
        pclVariable->piGetEntite()->vAddRef();
        entites.push_back(pclVariable->piGetEntite());
    }
    pclVariable->vRelease();
    return b;
}

bool CSerialiseUnParametreWSDL::_bAffecteElement(CEntiteXSD* pclOccurrence, const CAny& clElement,
                                                 CXError* pclErreur) const {
    const int nType = clElement.nGetTypeCode();
    if (nType == CParametreAppelWebService::kTYPE_OBJET_VM) return _bAffecteParVM(pclOccurrence, &clElement, pclErreur);
    CXError clLocale(&gstMyModuleInfo4);
    CXError* pcl = pclErreur ? pclErreur : &clLocale;
    if (nType == CParametreAppelWebService::kTYPE_OBJET) {
        IObjetBase* piObjet = nullptr;
        clElement.nFillBuffer(&piObjet);
        IObjetComposante* piComposante = piObjet ? piObjet->vpiGetIObjetComposante() : nullptr;
        auto* pclSource = dynamic_cast<CEntiteXSD*>(piComposante);
        if (pclSource) pclOccurrence->Affecte(pclSource, 0, pcl);
        if (piComposante) piComposante->vRelease();
        // Only schema-typed variables are copied into an occurrence.
        if (!pclSource) return bErreurAjout(pclErreur);
    } else {
        pclOccurrence->SetValeur(&clElement, pcl);
    }
    return pcl->nGetUserErrorCode() == 0;
}

bool CSerialiseUnParametreWSDL::_bEntitesDepuisTableau(ITableauExterne* piTableau, std::vector<IEntiteXSD*>& entites,
                                                       CXError* pclErreur) const {
    auto* pclVariable = new CEntiteXSD();
    pclVariable->bInitialise(m_piParticule, nullptr);
    // The repeated element: the variable itself, or its unique member.
    CEntiteXSD* pclRepete = nullptr;
    const bool bRacine = pclVariable->bIsAccesseurTableau();
    if (!bRacine)
        if (CEntiteXSD* pclUnique = pclVariable->pclGetSousEntiteUnique()) {
            if (pclUnique->bIsAccesseurTableau())
                pclRepete = pclUnique;
            else
                pclUnique->vRelease();
        }
    if (!bRacine && !pclRepete) {
        if (pclErreur) {
            const CXYString<wchar_t> s = UTF8_To_CWString(sTexte(pclVariable->pszGetNom()).c_str());
            pclErreur->SetUserError(&gstMyModuleInfo4, kXSDE_ERR_TABLEAU, s.pszGet() ? s.pszGet() : L"");
        }
        pclVariable->vRelease();
        return false;
    }
    bool bOk = true;
    const int n = piTableau->vnGetNbElement();
    for (int i = 0; bOk && i < n; ++i) {
        CAny clElement;
        if (!bLitElementTableauWSDL(piTableau, i, clElement, pclErreur)) {
            bOk = false;
            break;
        }
        // The parameter itself repeated: each element is an occurrence of
        // its own, written in order; otherwise the i-th occurrence of the
        // repeated member.
        CEntiteXSD* pclOccurrence = nullptr;
        if (bRacine) {
            pclOccurrence = new CEntiteXSD();
            pclOccurrence->bInitialise(m_piParticule, nullptr);
        } else {
            pclOccurrence = pclRepete->pclGetEntiteHomonyme(i);
        }
        if (!pclOccurrence) {
            if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXSDE_ERR_OCCURRENCE, i);
            bOk = false;
            break;
        }
        bOk = _bAffecteElement(pclOccurrence, clElement, pclErreur);
        if (bOk && bRacine && pclOccurrence->piGetEntite()) {
            // Written as the single occurrence it is.
            IEntiteXSD* piSeule = pclOccurrence->piGetEntite()->vpiGetHomonyme(0);
            if (piSeule) entites.push_back(piSeule);
        }
        pclOccurrence->vRelease();
    }
    if (pclRepete) pclRepete->vRelease();
    if (bOk && !bRacine && pclVariable->piGetEntite()) {
        pclVariable->piGetEntite()->vAddRef();
        entites.push_back(pclVariable->piGetEntite());
    }
    pclVariable->vRelease();
    return bOk;
}

bool CSerialiseUnParametreWSDL::_bSerialiseLiteral(IEntiteXSD* piEntite, INoeudXML* piParent, CXError* pclErreur) {
    CXMLNoeudMosa* pclNoeud = piEntite->vpclGetNoeudXML();
    INoeudXML* piCopie = nullptr;
    if (!pclNoeud || !piParent->vbAjouteFils(pclNoeud, &piCopie) || !piCopie) return bErreurAjout(pclErreur);
    auto* pclCopie = static_cast<CXMLNoeudMosa*>(piCopie);
    bool b = m_sNom.empty() || piCopie->vbSetNom(m_sNom.c_str());
    if (b) {
        pclCopie->SetParticuleAssociee(m_piParticule);
        _Dequalifie(piCopie, piParent);
        IEntiteXSD* piSurCopie = CEntiteXSDBase::s_piAlloueEntite(pclCopie, 1);
        b = piSurCopie && __s_bFinaliseSerialiseParametre_Literal(piSurCopie, m_piParticule,
                                                                  m_sNom.empty() ? nullptr : m_sNom.c_str(), pclErreur);
        if (piSurCopie) piSurCopie->vRelease();
    } else {
        bErreurAjout(pclErreur);
    }
    piCopie->ReleaseRef();
    return b;
}

bool CSerialiseUnParametreWSDL::__s_bFinaliseSerialiseParametre_Literal(IEntiteXSD* piEntite,
                                                                        IParticuleXSD* piParticule,
                                                                        const char* pszNom, CXError* pclErreur) {
    if (!piParticule) return false;
    switch (piParticule->eGetType()) {
    case eXSD_TYPE_PREDEFINI:
    case eXSD_TYPE_SIMPLE:
    case eXSD_ELEMENT_ANY:
        return true;
    case eXSD_ELEMENT: {
        auto* piElement = static_cast<IElementXSD*>(piParticule);
        ITypeXSD* piType = piElement->piGetType();
        if (!piType) return true;
        const std::string sNom = pszNom ? pszNom : sTexte(piElement->pszGetNom());
        const bool b = __s_bFinaliseSerialiseParametre_Literal(piEntite, piType, sNom.c_str(), pclErreur);
        piType->ReleaseRef();
        return b;
    }
    case eXSD_TYPE_COMPLEXE: {
        auto* piType = static_cast<ITypeXSD*>(piParticule);
        const char* pszDefaut = pszNom ? pszNom : piType->pszGetNom();
        if (!__s_bFinaliseTypeComplexe_Literal(piEntite, piType, pszDefaut, pclErreur)) return false;
        const int eContenu = piType->eGetTypeContenu();
        if (eContenu == 4 || eContenu == 5) return true;
        for (unsigned i = 0;; ++i) {
            IEntiteXSD* piSous = piEntite->vpiGetSousEntite(i);
            if (!piSous) break;
            IParticuleXSD* piSousParticule = nullptr;
            bool b = true;
            if (CGestionContenuXSD::s_bTrouveSousParticule(piType, piSous->vpszGetNom(), &piSousParticule) &&
                piSousParticule) {
                b = __s_bFinaliseSerialiseParametre_Literal(piSous, piSousParticule, nullptr, pclErreur);
                piSousParticule->ReleaseRef();
            }
            piSous->vRelease();
            if (!b) return false;
        }
        return true;
    }
    default:
        return false;
    }
}

bool CSerialiseUnParametreWSDL::__s_bFinaliseTypeComplexe_Literal(IEntiteXSD* piEntite, ITypeXSD* piType,
                                                                  const char* pszDefaut, CXError* pclErreur) {
    CXMLNoeudMosa* pclNoeud = piEntite->vpclGetNoeudXML();
    if (!pclNoeud) return true;
    return __s_bSerialiseInfosSoapArray(pclNoeud, piType, pszDefaut, pclErreur);
}

bool CSerialiseUnParametreWSDL::__s_bSerialiseParametre_Encode(INoeudXML* piParent, IEntiteXSD* piEntite,
                                                               IParticuleXSD* piParticule, int eUse,
                                                               CXError* pclErreur, const char* pszNom) {
    if (!piParticule) return false;
    switch (piParticule->eGetType()) {
    case eXSD_TYPE_PREDEFINI:
    case eXSD_TYPE_SIMPLE: {
        const char* psz = pszNom ? pszNom : static_cast<ITypeXSD*>(piParticule)->pszGetNom();
        return s_bAjouteNoeudEtDeclareNS(piParent, psz ? psz : "", nullptr, piParticule,
                                         piEntite->pszGetValeurNonFormate(), eUse, pclErreur);
    }
    case eXSD_ELEMENT_ANY: {
        CXMLNoeudMosa* pclNoeud = piEntite->vpclGetNoeudXML();
        INoeudXML* piCopie = nullptr;
        if (!pclNoeud || !piParent->vbAjouteFils(pclNoeud, &piCopie) || !piCopie) return bErreurAjout(pclErreur);
        piCopie->ReleaseRef();
        return true;
    }
    case eXSD_ELEMENT: {
        auto* piElement = static_cast<IElementXSD*>(piParticule);
        ITypeXSD* piType = piElement->piGetType();
        if (!piType) return false;
        const std::string sNom = pszNom ? pszNom : sTexte(piElement->pszGetNom());
        const bool b = __s_bSerialiseParametre_Encode(piParent, piEntite, piType, eUse, pclErreur, sNom.c_str());
        piType->ReleaseRef();
        return b;
    }
    case eXSD_TYPE_COMPLEXE: {
        auto* piType = static_cast<ITypeXSD*>(piParticule);
        const char* psz = pszNom ? pszNom : piType->pszGetNom();
        INoeudXML* piFils = nullptr;
        if (!s_bAjouteNoeudEtDeclareNS(piParent, psz ? psz : "", nullptr, piParticule, nullptr, eUse, pclErreur,
                                       &piFils))
            return false;
        bool b = true;
        for (unsigned i = 0; b; ++i) {
            IEntiteXSD* piSous = piEntite->vpiGetSousEntite(i);
            if (!piSous) break;
            IParticuleXSD* piSousParticule = nullptr;
            if (CGestionContenuXSD::s_bTrouveSousParticule(piType, piSous->vpszGetNom(), &piSousParticule) &&
                piSousParticule) {
                b = __s_bSerialiseParametre_Encode(piFils, piSous, piSousParticule, eUse, pclErreur, nullptr);
                piSousParticule->ReleaseRef();
            } else {
                // A member the type does not declare cannot be typed.
                if (pclErreur)
                    pclErreur->SetUserError(&gstMyModuleInfo4, kXSDE_ERR_MEMBRE,
                                            UTF8_To_CWString(sTexte(piSous->vpszGetNom()).c_str()).pszGet());
                b = false;
            }
            piSous->vRelease();
        }
        piFils->ReleaseRef();
        return b;
    }
    default:
        return false;
    }
}
