// The combo box's record in the window stream (written at version 14, read
// from 2 to 103, with its list and edit parts nested as control records),
// and the texts it keeps in the user's configuration: the drop-down size
// ("width,height") and the input history (entries separated by line feeds,
// newest first).
#include <climits>
#include <cwchar>
#include <string>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/LecteurChamp.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/controles/ChampLibelle.h"
#include "gui/lien/LienInterne.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
namespace enregistrement_combo {

// The list part's type id that carries no list record.
constexpr int32_t TYPE_SANS_LISTE = 27;
// The initial list height the writer always gives (read only by old records).
constexpr int32_t HAUTEUR_LISTE_ECRITE = 100;

template <typename T>
void Lache(T* p) {
    if (p) static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease();
}

// The entries of a history text, in order. An empty entry (a text ending
// with a line feed, two in a row) is none: it names no element.
std::vector<std::wstring> vEntrees(const std::wstring& sHistorique) {
    std::vector<std::wstring> v;
    size_t nDebut = 0;
    while (nDebut < sHistorique.size()) {
        size_t n = sHistorique.find(L'\n', nDebut);
        if (n == std::wstring::npos) n = sHistorique.size();
        if (n > nDebut) v.push_back(sHistorique.substr(nDebut, n - nDebut));
        nDebut = n + 1;
    }
    return v;
}

std::wstring sJoint(const std::vector<std::wstring>& v) {
    std::wstring s;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) s += L'\n';
        s += v[i];
    }
    return s;
}

// A whole decimal number above 0 (leading blanks and a sign allowed, as a
// decimal conversion takes them); false otherwise.
bool bPositif(const std::wstring& s, int* pn) {
    if (s.empty()) return false;
    wchar_t* pszFin = nullptr;
    const long n = std::wcstol(s.c_str(), &pszFin, 10);
    if (pszFin == s.c_str() || n <= 0 || n > INT_MAX) return false;
    *pn = static_cast<int>(n);
    return true;
}

}  // namespace enregistrement_combo
}  // namespace

CChampCombo::STPartieSaisie::~STPartieSaisie() { enregistrement_combo::Lache(p); }

CSaisie* CChampCombo::pclCreePartieSaisie() {
    if (CSaisie* pcl = CreeChampDeSaisie()) return pcl;
    throw CXErrorModule(L"edit part of the combo box cannot be created", KVERR_ENREGISTREMENT_ENDOMMAGE);
}

CChampListe* CChampCombo::pclCreePartieListe() {
    if (CChampListe* pcl = pclGetListeCombo()) return pcl;
    CChampListe* pcl = _vCreeListe();
    pcl->SetComboParent(this);
    if (pcl->hResInit() < 0) {
        enregistrement_combo::Lache(pcl);
        throw CXErrorModule(L"list part of the combo box cannot be created", KVERR_ENREGISTREMENT_ENDOMMAGE);
    }
    SetListeCombo(pcl);
    enregistrement_combo::Lache(pcl);  // the combo holds its own reference
    return pclGetListeCombo();
}

// ---------------------------------------------------------------------------
// Mask test

bool CChampCombo::bEstcomboFormate() {
    if (CChampListe* pcl = pclGetListeCombo(); pcl && pcl->nGetTypeSaisie() != 0) return true;
    const int nType = m_clMasqueSaisie.nGetTypeCode();
    if (nType == ANYTYPE_VIDE) return false;
    if (kvlien::bEstTypeEntier(nType)) return nGetINTFromCAny(m_clMasqueSaisie) != 0;
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(m_clMasqueSaisie, &clTravail, &nOk);
    return psz && *psz;
}

// ---------------------------------------------------------------------------
// Writing

void CChampCombo::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    CChamp::_vSerialize(clBuffer, clOptions);
    SerialiseCombo(clBuffer, clOptions);
}

void CChampCombo::_vSerialiseListe(CKVBuffer& b) {
    // Written in mode 0, the control record begins with its type id (7).
    pclCreePartieListe()->_vSerialize(b, COptionsSerializeObj{});
}

void CChampCombo::SerialiseCombo(CKVBuffer& b, const COptionsSerializeObj& clOptions) {
    const bool bParties = clOptions.nMode != 1;
    b << VERSION_COMBO_ECRITE;
    const size_t nPosTaille = b.nGetOffset();
    b << uint32_t{0};
    if (bParties) _vSerialiseListe(b);
    b << m_nLargeurBoutonDD << int32_t{bAvecSaisie() ? 1 : 0} << enregistrement_combo::HAUTEUR_LISTE_ECRITE
      << m_bSaisieAssistee << m_bGardeLargeurListe << m_bNullSiVide << int32_t{0} << int32_t{0};
    if (bAvecSaisie() && bParties) {
        // Outside mode 1 the control record begins with its type id.
        pclCreePartieSaisie()->_vSerialize(b, clOptions);
    }
    b << m_sNomFenetreDD << m_bDDRedimensionnable << m_bTailleDDEnConfig << m_bMemoriserHistorique
      << m_bValeurEstElement << m_nReserve18 << int32_t{0};
    const bool bFormate = bEstcomboFormate();
    b << int32_t{bFormate ? 1 : 0};
    if (bFormate) {
        CChampLibelle::_SerialiseMasque(b, m_clMasqueSaisie);
        b << m_sMasqueAffichage;
    }
    b << m_bNatif << m_sTexteIndicatif << m_nReserve2;
    const size_t nFin = b.nGetOffset();
    b.Seek(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    b << static_cast<uint32_t>(nFin - nPosTaille);
    b.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

// ---------------------------------------------------------------------------
// Reading

void CChampCombo::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    CChamp::_vDeserialize(clBuffer, clOptions);
    xDeserialiseCombo(clBuffer, clOptions);
}

void CChampCombo::_vDeserialiseListe(CKVBuffer& b) {
    CLecteurChamp cl(b, b.nGetOffset());
    const int32_t nType = cl.xLit<int32_t>();
    if (nType == enregistrement_combo::TYPE_SANS_LISTE) return;
    // The nested record checks its own version and size.
    pclCreePartieListe()->_vDeserialize(b, COptionsDeserializeObj{});
}

void CChampCombo::xDeserialiseCombo(CKVBuffer& b, const COptionsDeserializeObj& clOptions) {
    const size_t nDebut = b.nGetOffset();
    CLecteurChamp cl(b, nDebut);
    cl.xExige(4);
    const uint32_t nVersion = xdwGetCheckVersion(b, VERSION_COMBO_MIN, VERSION_COMBO_MAX);
    auto I32 = [&]() { return cl.xLit<int32_t>(); };
    const bool bParties = clOptions.nMode != 1;
    size_t nPosTaille = 0;
    uint32_t nTaille = 0;
    if (nVersion >= 4) {
        nPosTaille = b.nGetOffset();
        nTaille = cl.xLit<uint32_t>();
    }
    if (bParties) {
        _vDeserialiseListe(b);
        if (CChampListe* pcl = pclGetListeCombo()) {
            CAny clUnicode;
            SetCAnyBooleen(&clUnicode, (pcl->byGetStatut1() & STATUT1_UNICODE) != 0);
            CChamp::xSet_PropUnicode(clUnicode, nullptr);
        }
    }
    m_nLargeurBoutonDD = I32();
    SetAvecSaisie(I32());
    const int32_t nHauteurListe = I32();
    m_bSaisieAssistee = I32();
    if (nVersion >= 3) {
        m_bGardeLargeurListe = I32();
        m_bNullSiVide = I32();
        I32();  // reserved
        I32();  // reserved
    }
    if (bAvecSaisie() && bParties) {
        I32();  // the edit part's type id
        pclCreePartieSaisie()->_vDeserialize(b, clOptions);
    }
    if (nVersion >= 4) cl.xLitTexte(m_sNomFenetreDD);
    if (nVersion <= 8) {
        // Old records keep the list's height in the combo.
        CChampListe* pcl = pclGetListeCombo();
        if (pcl && pcl->nGetHauteurInitialeAPI() == 0) pcl->SetSizeInitialeDirectAPI(0, nHauteurListe);
    }
    if (nVersion >= 5) {
        m_bDDRedimensionnable = I32();
        m_bTailleDDEnConfig = I32();
    } else {
        m_bDDRedimensionnable = 0;
        m_bTailleDDEnConfig = 0;
    }
    if (nVersion >= 6) m_bMemoriserHistorique = I32();
    if (nVersion >= 7) m_bValeurEstElement = I32();
    if (nVersion >= 8) m_nReserve18 = I32();
    if (nVersion >= 9) I32();  // reserved
    if (nVersion >= 10) {
        const bool bFormate = I32() != 0;
        if (bFormate) {
            cl.xExige(4);
            CChampLibelle::_DeserialiseMasque(b, &m_clMasqueSaisie);
            cl.xLitTexte(m_sMasqueAffichage);
        }
        // The parts take the masks read (both cleared without).
        _AppliqueMasquesLus(bFormate);
    }
    if (nVersion >= 11) m_bNatif = I32();
    if (nVersion >= 13) cl.xLitTexte(m_sTexteIndicatif);
    if (nVersion >= 14) m_nReserve2 = I32();
    if (nTaille != 0) _xVerifTailleEcrite(b, static_cast<unsigned>(nPosTaille), nTaille);
}

// ---------------------------------------------------------------------------
// Input history texts

int CChampCombo::_nChercherStrDansListeSaisieSuccesives(const std::wstring& s, const std::wstring& sHistorique) {
    const std::vector<std::wstring> v = enregistrement_combo::vEntrees(sHistorique);
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] == s) return static_cast<int>(i);
    return -1;
}

void CChampCombo::_SupprimeDansListeSaisieSuccesives(std::wstring* psHistorique, int k) {
    if (!psHistorique) return;
    std::vector<std::wstring> v = enregistrement_combo::vEntrees(*psHistorique);
    if (k < 0 || static_cast<size_t>(k) >= v.size()) return;
    v.erase(v.begin() + k);
    *psHistorique = enregistrement_combo::sJoint(v);
}

void CChampCombo::_InsereDansListeSaisieSuccesives(const std::wstring& s, std::wstring* psHistorique) {
    // An empty entry could not be told from an empty history: never kept.
    if (!psHistorique || s.empty() || _nChercherStrDansListeSaisieSuccesives(s, *psHistorique) >= 0) return;
    *psHistorique = psHistorique->empty() ? s : s + L'\n' + *psHistorique;
}

// ---------------------------------------------------------------------------
// Drop-down size and configuration check sum

bool CChampCombo::sbLitTailleDD(const wchar_t* psz, int* pnLargeur, int* pnHauteur) {
    if (!psz) return false;
    const std::wstring s(psz);
    const size_t nVirgule = s.find(L',');
    if (nVirgule == std::wstring::npos) return false;
    const size_t nSuite = s.find(L',', nVirgule + 1);
    int w = 0, h = 0;
    if (!enregistrement_combo::bPositif(s.substr(0, nVirgule), &w) ||
        !enregistrement_combo::bPositif(s.substr(nVirgule + 1, nSuite == std::wstring::npos ? std::wstring::npos
                                                                                              : nSuite - nVirgule - 1),
                                        &h))
        return false;
    if (pnLargeur) *pnLargeur = w;
    if (pnHauteur) *pnHauteur = h;
    return true;
}

bool CChampCombo::bAppliqueTailleDD(const wchar_t* psz) {
    int w = 0, h = 0;
    if (!sbLitTailleDD(psz, &w, &h)) return false;
    m_bTailleUserConnue = 1;
    m_nLargeurUser = w;
    m_nHauteurUser = h;
    return true;
}

int32_t CChampCombo::snCheckSumConfiguration(int32_t nBase, bool bTailleDDEnConfig, int32_t x, int32_t y,
                                             int32_t nLargeurListe, int32_t nHauteurListe) {
    if (!bTailleDDEnConfig) return nBase;
    // 32-bit arithmetic that wraps, as the stored sums were computed.
    const uint32_t n = uint32_t(nBase) + uint32_t(y) * 32000u + uint32_t(x) + uint32_t(nLargeurListe) * 200u +
                       uint32_t(nHauteurListe) * 20000u;
    return static_cast<int32_t>(n);
}

void CChampCombo::_vCalcCheckSumConfiguration(CTString& sCheckSum) {
    CChampListe* pcl = pclGetListeCombo();
    const int32_t n = snCheckSumConfiguration(static_cast<int32_t>(_nGetBaseCheckSumConfiguration()),
                                              m_bTailleDDEnConfig != 0, nGetPosXInitial(), nGetPosYInitial(),
                                              pcl ? pcl->nGetLargeurInitiale() : 0,
                                              pcl ? pcl->nGetHauteurInitiale() : 0);
    sCheckSum.printf(L"%d", static_cast<int>(n));
}

// ---------------------------------------------------------------------------
// Configuration: drop-down size and input history

namespace {
namespace enregistrement_combo {

constexpr const wchar_t* PERSIST_TAILLEDD = L"TailleDD";
constexpr const wchar_t* PERSIST_MEMORISER_HISTORIQUE = L"MemoriserHistoriqueSaisie";
constexpr const wchar_t* PERSIST_HISTORIQUE = L"ListeHistoriqueSaisie";
// The list search of an exact, whole text.
constexpr unsigned RECHERCHE_EXACTE = 6;
// The combo type whose history is not held in its list.
constexpr uint32_t TYPE_SANS_HISTORIQUE_LISTE = 70;

}  // namespace enregistrement_combo
}  // namespace

void CChampCombo::vSauveConfigurationEnFermetureEx(unsigned nFlags) {
    if (!m_bTailleDDEnConfig || !m_bDDRedimensionnable || (nFlags & 1) || !m_bDDRedimParUser) return;
    if (!pclGetFenPrincipale() || !piGetVM()) return;
    CChampListe* pcl = pclGetListeCombo();
    if (!pcl) return;
    _SauveMarquePersistance();
    CTString sCle, sTaille;
    _GetNomCleConfiguration(sCle);
    sTaille.printf(L"%d,%d", pcl->nGetLargeur(), pcl->nGetHauteur());
    SavePersistantUserValue(sCle.pszGet(), enregistrement_combo::PERSIST_TAILLEDD, sTaille.pszGet());
}

void CChampCombo::vRestaureConfigurationOuverture() {
    if (!m_bTailleDDEnConfig || !m_bDDRedimensionnable || !_vbMarquePersistanceOK()) return;
    CTString sCle, sTaille;
    _GetNomCleConfiguration(sCle);
    if (bReadPersistantUserValue(sCle.pszGet(), enregistrement_combo::PERSIST_TAILLEDD, &sTaille))
        bAppliqueTailleDD(sTaille.pszGet());
}

void CChampCombo::_NoteTailleListeParUser() {
    CChampListe* pcl = pclGetListeCombo();
    if (!pcl) return;
    m_bDDRedimParUser = 1;
    m_bTailleUserConnue = 1;
    m_nLargeurUser = pcl->nGetLargeur();
    m_nHauteurUser = pcl->nGetHauteur();
}

void CChampCombo::vInitFaaMemoriser() {
    CChamp::vInitFaaMemoriser();
    CTString sCle, s;
    _GetNomCleConfiguration(sCle);
    if (!bReadPersistantUserValue(sCle.pszGet(), enregistrement_combo::PERSIST_MEMORISER_HISTORIQUE, &s)) return;
    m_bMemoriserHistorique = std::wcstol(s.pszGet() ? s.pszGet() : L"", nullptr, 10) != 0 ? 1 : 0;
}

void CChampCombo::_SauveFaaMemoriserHistoriqueSaisie() {
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (!pclFen) return;
    CTString sCle;
    _GetNomCleConfiguration(sCle);
    SavePersistantUserValue_Int(sCle.pszGet(), enregistrement_combo::PERSIST_MEMORISER_HISTORIQUE,
                                m_bMemoriserHistorique ? 1 : 0);
    pclFen->AddChampDansListeFAAMemoriser(this);
}

void CChampCombo::_CMD_ChangeFlagMemoriserHistoriqueSaisie() {
    m_bMemoriserHistorique = m_bMemoriserHistorique ? 0 : 1;
    _SauveFaaMemoriserHistoriqueSaisie();
}

bool CChampCombo::vbFaaSauveSaisieDansListe() {
    if (!bAvecSaisie() || dwGetId() == enregistrement_combo::TYPE_SANS_HISTORIQUE_LISTE) return false;
    if (m_sNomFenetreDD.pszGet() && *m_sNomFenetreDD.pszGet()) return false;
    CChampListe* pcl = pclGetListeCombo();
    if (!pcl || pcl->eGetModeAccesDonnees() == TAD_ACCES_DIRECT) return false;
    return m_bMemoriserHistorique != 0;
}

bool CChampCombo::sbFaaSauveSaisieGestionSortie(CSaisie* pclSaisie, CChampListe* pclListe, std::wstring* psHistorique) {
    if (!pclSaisie || !pclListe || !psHistorique) return false;
    if (pclListe->dwGetId() == 9) return false;  // a table keeps no history
    CAny clValeur;
    pclSaisie->xGet_PropValeur(&clValeur, nullptr);
    const std::wstring s = ssTexteValeur(clValeur);
    if (s.empty()) return false;
    CChampCombo* pclCombo = nullptr;
    if (pclListe->bEstDDCombo(&pclCombo) && pclCombo) pclCombo->_SortListeDuModeOptimise();
    const long nTrouve = pclListe->nListeCherche(s.c_str(), enregistrement_combo::RECHERCHE_EXACTE, 0);
    if (nTrouve < 0) {
        pclListe->xListeInsere(s.c_str(), 0);
        _InsereDansListeSaisieSuccesives(s, psHistorique);
        return true;
    }
    const int k = _nChercherStrDansListeSaisieSuccesives(s, *psHistorique);
    if (k < 0) return false;
    _SupprimeDansListeSaisieSuccesives(psHistorique, k);
    _InsereDansListeSaisieSuccesives(s, psHistorique);
    pclListe->ListeSupprime(nTrouve);
    pclListe->xListeInsere(s.c_str(), 0);
    pclListe->ListeSelect(0);
    return false;
}

void CChampCombo::sFaaSauveSaisieGestionRestaure(CChamp* pclChamp, CChampListe* pclListe, std::wstring* psHistorique,
                                                 int32_t* pbModifie) {
    if (!pclChamp || !pclListe || !psHistorique || !pclChamp->_vbMarquePersistanceOK()) return;
    CTString sCle, s;
    pclChamp->_GetNomCleConfiguration(sCle);
    if (!pclChamp->bReadPersistantUserValue(sCle.pszGet(), enregistrement_combo::PERSIST_HISTORIQUE, &s)) return;
    if (!s.pszGet() || !*s.pszGet()) return;
    // Kept without its empty entries: the next save writes none back.
    *psHistorique = enregistrement_combo::sJoint(enregistrement_combo::vEntrees(s.pszGet()));
    if (pbModifie) *pbModifie = 0;
    long nIndice = 0;
    for (const std::wstring& sEntree : enregistrement_combo::vEntrees(*psHistorique))
        pclListe->xListeInsere(sEntree.c_str(), nIndice++);
}

void CChampCombo::_FaaSauveSaisieGestionSortie() {
    if (!vbFaaSauveSaisieDansListe()) return;
    if (sbFaaSauveSaisieGestionSortie(pclGetPartieSaisie(), pclGetListeCombo(), &m_sHistorique))
        m_bHistoriqueModifie = 1;
}

void CChampCombo::_FaaSauveSaisieGestionRestaure() {
    if (vbFaaSauveSaisieDansListe())
        sFaaSauveSaisieGestionRestaure(this, pclGetListeCombo(), &m_sHistorique, &m_bHistoriqueModifie);
}

void CChampCombo::_FaaSauveSaisieGestionSaveOnClose() {
    if (!m_bMemoriserHistorique || !bAvecSaisie() || !m_bHistoriqueModifie) return;
    _SauveMarquePersistance();
    CTString sCle;
    _GetNomCleConfiguration(sCle);
    SavePersistantUserValue(sCle.pszGet(), enregistrement_combo::PERSIST_HISTORIQUE, m_sHistorique.c_str());
    m_bHistoriqueModifie = 0;
}

void CChampCombo::VideListeSaisieSuccesive() {
    if (vbFaaSauveSaisieDansListe()) {
        CChampListe* pcl = pclCreePartieListe();
        for (const std::wstring& sEntree : enregistrement_combo::vEntrees(m_sHistorique)) {
            const long nLigne = pcl->nListeCherche(sEntree.c_str(), enregistrement_combo::RECHERCHE_EXACTE, 0);
            if (nLigne >= 0) ComboSupprime(nLigne);
        }
    }
    m_sHistorique.clear();
    m_bHistoriqueModifie = 1;
    _FaaSauveSaisieGestionSaveOnClose();
}

// ---------------------------------------------------------------------------
// The value kept between runs

namespace {
namespace enregistrement_combo {

constexpr const wchar_t* PERSIST_VAL = L"Val";
constexpr const wchar_t* PERSIST_VALAFF = L"ValAff";

}  // namespace enregistrement_combo
}  // namespace

void CChampCombo::vSauveValeurPersistante() {
    _SauveValeurPersistanteCb();
    if (vbFaaSauveSaisieDansListe()) _FaaSauveSaisieGestionSaveOnClose();
}

void CChampCombo::_SauveValeurPersistanteCb() {
    if (!bGetValeurPersistantee() || !pclGetFenPrincipale()) return;
    if (!piGetVM() && !(gpclExe && gpclExe->piGetVM())) return;
    _SauveMarquePersistance();
    CTString sCle;
    _GetNomCleConfiguration(sCle);
    CAny clValeur, clAffichee;
    _vGetValeurPourPersistance(&clValeur);
    xGet_PropValeurAffichee(&clAffichee, nullptr);
    SavePersistantUserValue(sCle.pszGet(), enregistrement_combo::PERSIST_VAL,
                            ssTexteValeur(clValeur).c_str());
    SavePersistantUserValue(sCle.pszGet(), enregistrement_combo::PERSIST_VALAFF,
                            ssTexteValeur(clAffichee).c_str());
}

bool CChampCombo::_bRestaureValeurPersistanteCb() {
    if (!bGetValeurPersistantee() || !pclGetFenPrincipale()) return false;
    if (!piGetVM() && !(gpclExe && gpclExe->piGetVM())) return false;
    if (!_vbMarquePersistanceOK()) return false;
    try {
        CTString sCle, sVal, sValAff;
        _GetNomCleConfiguration(sCle);
        if (!bReadPersistantUserValue(sCle.pszGet(), enregistrement_combo::PERSIST_VAL, &sVal)) return false;
        bReadPersistantUserValue(sCle.pszGet(), enregistrement_combo::PERSIST_VALAFF, &sValAff);
        CAny clAvant, clVal;
        xGet_PropValeur(&clAvant, nullptr);
        SetCAnyTexte(&clVal, sVal.pszGet() ? sVal.pszGet() : L"");
        xSet_PropValeur(clVal, nullptr);
        const std::wstring sAttendu = sValAff.pszGet() ? sValAff.pszGet() : L"";
        if (!sAttendu.empty()) {
            CAny clAffichee;
            xGet_PropValeurAffichee(&clAffichee, nullptr);
            if (ssTexteValeur(clAffichee) != sAttendu) {
                // The element's text changed since: the former value stays.
                xSet_PropValeur(clAvant, nullptr);
                return false;
            }
        }
        return true;
    } catch (const CXError&) {
        return false;
    }
}

void CChampCombo::vRestaureValeurPersistante() {
    if (vbFaaSauveSaisieDansListe() && bAvecSaisie()) _FaaSauveSaisieGestionRestaure();
    if (!_bRestaureValeurPersistanteCb()) return;
    if (nComboSelect() >= 0)
        _bExecuteCodeTenu(EVE_SELECTION_LIGNE);
    else if (bAvecSaisie())
        _bExecuteCodeTenu(EVE_MODIFICATION);
}
