// The style base: construction, binding to the control, visits, the unit
// conversions through the control, the reading helpers that carry the
// record's font-unit mode, and the base record.
#include "gui/style/Style.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>

#include "base/abi/IImagePNT.h"
#include "base/errors/XError.h"
#include "base/platform/WinApi.h"
#include "base/serial/KVBuffer.h"
#include "gui/animation/TableEveAnimChampOBJ.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/habillage/Decor9Images.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace kvstyle {

// A record cut short: the reader goes to the buffer's end and the module's
// 10011 gives the bytes of the record read and those it needed.
void ThrowCourt(CKVBuffer& clBuffer, size_t nDebut, size_t nManque) {
    const size_t nLu = clBuffer.nGetSize() > nDebut ? clBuffer.nGetSize() - nDebut : 0;
    clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
    throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), static_cast<unsigned>(nLu + nManque));
}

uint32_t nLitMot(CKVBuffer& clBuffer, size_t nDebut) {
    uint32_t n = 0;
    if (!clBuffer.Get(&n, 4)) ThrowCourt(clBuffer, nDebut, 4);
    return n;
}

// A marked string (start mark, then its whole length) whose length runs
// past the data: the buffer would read the stub in an older string form
// and go on inside the record.
bool bChaineMarqueeCoupee(CKVBuffer& clBuffer) {
    if (clBuffer.bEstCode() && !clBuffer.__UncodeBuffer()) return false;
    const size_t nReste = clBuffer.nGetRemaining();
    if (nReste < 4) return false;
    const uint8_t* p = clBuffer.pbyGetData() + clBuffer.nGetOffset();
    uint32_t nMarque = 0, nLongueur = 0;
    std::memcpy(&nMarque, p, 4);
    if (nMarque != nMARK_START_TSTRINGUTF8) return false;
    if (nReste < 8) return true;
    std::memcpy(&nLongueur, p + 4, 4);
    return nLongueur > nReste;
}

void LitTexte(CKVBuffer& clBuffer, size_t nDebut, CTString& s) {
    if (bChaineMarqueeCoupee(clBuffer)) ThrowCourt(clBuffer, nDebut, 1);
    try {
        clBuffer >> s;
    } catch (const CXError&) {
        ThrowCourt(clBuffer, nDebut, 1);
    }
}

// An overrun, like a size past the end, leaves the reader at the buffer's
// end, so that nothing after it is read as this record.
void VerifTaille(CKVBuffer& clBuffer, size_t nDebutTaille, uint32_t nTaille) {
    if (nTaille == 0) return;
    try {
        _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nDebutTaille), nTaille);
    } catch (const CXError&) {
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw;
    }
}

}  // namespace kvstyle

namespace {

const CStyle::STCrochetsChamp* g_pstCrochetsStyle = nullptr;

// Presents each frame's caption when the frame is a caption frame.
class CVisiteurLibelleDesCadres final : public IVisiteurCadre {
public:
    explicit CVisiteurLibelleDesCadres(IVisiteurLibelle* pi) : m_piVisiteur(pi) {}
    void vVisiteCadre(CCadre* pclCadre) override {
        if (!pclCadre) return;
        if (CCadreLibelle* pcl = pclCadre->vpclCastToCadreLibelle()) m_piVisiteur->vVisiteLibelle(&pcl->clGetLibelle());
    }

private:
    IVisiteurLibelle* m_piVisiteur;
};

// Presents each caption's font.
class CVisiteurPoliceDesLibelles final : public IVisiteurLibelle {
public:
    explicit CVisiteurPoliceDesLibelles(IVisiteurPolice* pi) : m_piVisiteur(pi) {}
    void vVisiteLibelle(CLibelle* pclLibelle) override {
        if (pclLibelle) m_piVisiteur->vVisitePolice(pclLibelle->pclGetPolice());
    }

private:
    IVisiteurPolice* m_piVisiteur;
};

// Fonts held outside captions rebind to the context.
class CVisiteurDiscardPolice final : public IVisiteurPolice {
public:
    explicit CVisiteurDiscardPolice(IContextePolice* pi) : m_piContexte(pi) {}
    void vVisitePolice(CPolice* pclPolice) override {
        if (pclPolice) pclPolice->DiscardCache(m_piContexte);
    }

private:
    IContextePolice* m_piContexte;
};

}  // namespace

void CStyle::s_SetCrochetsChamp(const STCrochetsChamp* pst) { g_pstCrochetsStyle = pst; }

const CStyle::STCrochetsChamp* CStyle::s_pstGetCrochetsChamp() { return g_pstCrochetsStyle; }

// ---------------------------------------------------------------------------
// Life

CStyle::CStyle(IContextePolice* piContexte)
    : m_clCadreLibelle(piContexte), m_clCadreFocus(CADRE_FOND, 0), m_piContextePolice(piContexte) {}

CStyle::CStyle(const CStyle& cl, STCopie)
    : m_sNom(cl.m_sNom),
      m_clCadreLibelle(cl.m_clCadreLibelle),
      m_bUseXPTheme(cl.m_bUseXPTheme),
      m_nVersionLue(cl.m_nVersionLue),
      m_nModeUniteDemiKM(cl.m_nModeUniteDemiKM),
      m_bCadreFocusPerso(cl.m_bCadreFocusPerso),
      m_clCadreFocus(cl.m_clCadreFocus),
      m_piContextePolice(cl.m_piContextePolice) {}

CStyle& CStyle::operator=(const CStyle& cl) {
    if (this != &cl) {
        m_sNom = cl.m_sNom;
        m_bUseXPTheme = cl.m_bUseXPTheme;
    }
    return *this;
}

CStyle::~CStyle() {
    _RetireDuPartage();
    if (auto* pi = static_cast<IStyle*>(pGetAgregat())) {
        SetAgregat(nullptr);
        pi->DestroyAgregat();
    }
}

void CStyle::CreateAgregat() {
    if (!pGetAgregat()) SetAgregat(static_cast<IStyle*>(new CIStyle(this)));
}

ICadreLibelle* CStyle::PIGetCadre() { return static_cast<ICadreLibelle*>(m_clCadreLibelle.pIQueryInterface()); }

ICadre* CStyle::PIGetCadreFocus() { return static_cast<ICadre*>(m_clCadreFocus.pIQueryInterface()); }

// ---------------------------------------------------------------------------
// Binding and frames

namespace {
class CVisiteurLieCadre final : public IVisiteurCadre {
public:
    CVisiteurLieCadre(CFenCommun* pcl, unsigned nFlags) : m_pclChamp(pcl), m_nFlags(nFlags) {}
    void vVisiteCadre(CCadre* pclCadre) override {
        if (pclCadre) pclCadre->SetChampUserPNT(m_pclChamp, nullptr, m_nFlags);
    }

private:
    CFenCommun* m_pclChamp;
    unsigned m_nFlags;
};

class CVisiteurRechargeImage final : public IVisiteurCadre {
public:
    void vVisiteCadre(CCadre* pclCadre) override {
        if (pclCadre) pclCadre->RechargeImageCadre();
    }
};
}  // namespace

bool CStyle::_bLieAUnAutreDetenteur(const CFenCommun* pclChamp) const {
    const CFenCommun* pclPremier = m_pstPremierDetenteur ? m_pstPremierDetenteur->pclChamp : nullptr;
    return m_nNbDetenteurs > 1 && pclChamp != pclPremier && pclGetChamp() == pclPremier;
}

void CStyle::Init(CFenCommun* pclChamp) {
    if (_bLieAUnAutreDetenteur(pclChamp)) return;
    InitChampUser(pclChamp, 0);
}

void CStyle::InitChampUser(CFenCommun* pclChamp, unsigned nFlags) {
    CVisiteurLieCadre cl(pclChamp, nFlags);
    vVisiteToutCadre(&cl);
}

void CStyle::vLibereChamp() {
    CVisiteurLieCadre cl(nullptr, 2);
    vVisiteToutCadre(&cl);
}

void CStyle::SetRectCadre(const tagRECT& r) { m_clCadreLibelle.SetRect(r); }

void CStyle::vVisiteToutCadre(IVisiteurCadre* piVisiteur) {
    if (!piVisiteur) return;
    piVisiteur->vVisiteCadre(&m_clCadreLibelle);
    if (m_bCadreFocusPerso) piVisiteur->vVisiteCadre(&m_clCadreFocus);
}

void CStyle::vRechargeImageStyle() {
    CVisiteurRechargeImage cl;
    vVisiteToutCadre(&cl);
}

void CStyle::VisiteToutLibelle(IVisiteurLibelle* piVisiteur) {
    if (!piVisiteur) return;
    CVisiteurLibelleDesCadres cl(piVisiteur);
    vVisiteToutCadre(&cl);
    _vVisiteLibelleHorsCadre(piVisiteur);
}

void CStyle::VisiteToutPolice(IVisiteurPolice* piVisiteur) {
    if (!piVisiteur) return;
    CVisiteurPoliceDesLibelles cl(piVisiteur);
    VisiteToutLibelle(&cl);
    _vVisitePoliceHorsLibelle(piVisiteur);
}

void CStyle::DiscardFontCache(IContextePolice* piContexte) {
    struct CVisiteur final : IVisiteurLibelle {
        IContextePolice* pi;
        void vVisiteLibelle(CLibelle* pcl) override {
            if (pcl) pcl->DiscardFontCache(pi);
        }
    } clLibelles;
    clLibelles.pi = piContexte;
    VisiteToutLibelle(&clLibelles);
    CVisiteurDiscardPolice clPolices(piContexte);
    _vVisitePoliceHorsLibelle(&clPolices);
}

void CStyle::ForceAlphabetEdition(int nCharSet) {
    struct CVisiteur final : IVisiteurPolice {
        int n;
        void vVisitePolice(CPolice* pcl) override {
            if (pcl) pcl->ForceAlphabetEdition(n);
        }
    } cl;
    cl.n = nCharSet;
    VisiteToutPolice(&cl);
}

// ---------------------------------------------------------------------------
// Dump

int CStyle::vnGetTailleStylePourDump(unsigned nFlags) {
    int n = static_cast<int>(m_sNom.nTaille());
    if (!(nFlags & 1)) n += static_cast<int>(sizeof(CStyle));
    return n;
}

void CStyle::vDumpImageStyle(CObjetAPCodeOBJ::IDumpObjet* piDump, CObjetAPCodeOBJ* pclObjet) {
    if (!pclObjet) return;
    CDecor9Images* pclDecor = m_clCadreLibelle.pclGet9Images();
    if (!pclDecor) return;
    IImagePNT* piImage = pclDecor->pclGetImageBasePNT();
    if (!piImage) return;
    pclObjet->DumpImage(piDump, piImage, 32, piImage->nGetLargeurImage(), piImage->nGetHauteurImage(),
                        m_clCadreLibelle.pszGetImage());
}

// ---------------------------------------------------------------------------
// Unit conversions

int CStyle::nConvertKVKMVersKV(int n) const {
    CFenCommun* pcl = pclGetChamp();
    if (!pcl || !g_pstCrochetsStyle || !g_pstCrochetsStyle->pfnConvertKVKMVersKV) return n;
    return g_pstCrochetsStyle->pfnConvertKVKMVersKV(pcl, n);
}

int CStyle::nConvertKVVersAPI(int n) const {
    CFenCommun* pcl = pclGetChamp();
    if (!pcl || !g_pstCrochetsStyle || !g_pstCrochetsStyle->pfnConvertKVVersAPI) return n;
    return g_pstCrochetsStyle->pfnConvertKVVersAPI(pcl, n);
}

int CStyle::nConvertAPIVersKV(int n) const {
    CFenCommun* pcl = pclGetChamp();
    if (!pcl || !g_pstCrochetsStyle || !g_pstCrochetsStyle->pfnConvertAPIVersKV) return n;
    return g_pstCrochetsStyle->pfnConvertAPIVersKV(pcl, n);
}

int CStyle::nConvertKVVersKVKM(int n) const {
    CFenCommun* pcl = pclGetChamp();
    if (!pcl || !g_pstCrochetsStyle || !g_pstCrochetsStyle->pfnConvertKVKMVersKV) return n;
    return MulDiv(n, 96, g_pstCrochetsStyle->pfnConvertKVKMVersKV(pcl, 96));
}

// ---------------------------------------------------------------------------
// Reading helpers

void CStyle::DeserialiseCadreLibelle1erDuStyle(CKVBuffer& clBuffer, CCadreLibelle& clCadre) {
    clCadre.DeserialiseCadreLibelle(clBuffer, MIGRE_AUCUNE, &m_nModeUniteDemiKM);
    CPolice& clPolice = clCadre.clGetLibelle().clGetPolice();
    clPolice.SetUnitDemiKMDeserial(m_nModeUniteDemiKM);
    clPolice.MigrePolice(eGetFlagMigrePolice());
}

void CStyle::DeserialiseLibelle1erStyle(CKVBuffer& clBuffer, CLibelle& clLibelle) {
    clLibelle.DeserialiseLibelle(clBuffer, MIGRE_AUCUNE, &m_nModeUniteDemiKM);
    CPolice& clPolice = clLibelle.clGetPolice();
    clPolice.SetUnitDemiKMDeserial(m_nModeUniteDemiKM);
    clPolice.MigrePolice(eGetFlagMigrePolice());
}

void CStyle::DeserialiseCadreLibelle(CKVBuffer& clBuffer, CCadreLibelle& clCadre) {
    if (m_nModeUniteDemiKM == nMODE_UNITE_NON_LU) {
        DeserialiseCadreLibelle1erDuStyle(clBuffer, clCadre);
        return;
    }
    clCadre.DeserialiseCadreLibelle(clBuffer, eGetFlagMigrePolice(), nullptr);
    clCadre.clGetLibelle().clGetPolice().SetUnitDemiKMDeserial(m_nModeUniteDemiKM);
}

void CStyle::DeserialiseLibelle(CKVBuffer& clBuffer, CLibelle& clLibelle) {
    if (m_nModeUniteDemiKM == nMODE_UNITE_NON_LU) {
        DeserialiseLibelle1erStyle(clBuffer, clLibelle);
        return;
    }
    clLibelle.DeserialiseLibelle(clBuffer, eGetFlagMigrePolice(), nullptr);
    clLibelle.clGetPolice().SetUnitDemiKMDeserial(m_nModeUniteDemiKM);
}

void CStyle::DeserialisePolice(CKVBuffer& clBuffer, CPolice& clPolice) {
    const size_t nDebut = clBuffer.nGetOffset();
    // A cut font record ends the reading like every other cut record.
    if (!clPolice.bDeserialisePoliceEtMigre(clBuffer, eGetFlagMigrePolice())) kvstyle::ThrowCourt(clBuffer, nDebut, 1);
    clPolice.SetUnitDemiKMDeserial(m_nModeUniteDemiKM);
}

void CStyle::DeserialiseCadreLibelleAvecSurcharge(CKVBuffer& clBuffer, CCadreLibelleAvecSurcharge& clCadre) {
    clCadre.DeserialiseCadreLibelleAvecSurcharge(clBuffer, eGetFlagMigrePolice());
    clCadre.clGetLibelle().clGetPolice().SetUnitDemiKMDeserial(m_nModeUniteDemiKM);
}

// ---------------------------------------------------------------------------
// The record

void CStyle::Serialize(CKVBuffer& clBuffer) const { clBuffer << *this; }

void CStyle::DeSerialize(CKVBuffer& clBuffer) { clBuffer >> *this; }

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyle& clStyle) {
    clBuffer << CStyle::nVERSION;
    clBuffer << clStyle.m_sNom;
    clBuffer << clStyle.m_clCadreLibelle;
    clBuffer << static_cast<uint32_t>(clStyle.m_bUseXPTheme);
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    clBuffer << uint32_t(0);  // reserved
    clBuffer << uint32_t(0);  // no table of animated events
    clBuffer << static_cast<uint32_t>(clStyle.m_bCadreFocusPerso);
    if (clStyle.m_bCadreFocusPerso) clBuffer << clStyle.m_clCadreFocus;
    const size_t nFin = clBuffer.nGetOffset();
    clBuffer.Seek(static_cast<long>(nDebutTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    clBuffer << static_cast<uint32_t>(nFin - nDebutTaille);
    clBuffer.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyle& clStyle) {
    const size_t nDebut = clBuffer.nGetOffset();
    clStyle.m_nModeUniteDemiKM = CStyle::nMODE_UNITE_NON_LU;
    const uint32_t nMot = kvstyle::nLitMot(clBuffer, nDebut);
    // No string there, or one cut short: the record is cut short.
    auto litNom = [&] { kvstyle::LitTexte(clBuffer, nDebut, clStyle.m_sNom); };
    if (nMot < CStyle::nVERSION_MIN_LU || nMot > CStyle::nVERSION_MOT_MAX) {
        // Not a version: the oldest form, name and caption frame only.
        clBuffer.SeekNoResize(-4, CKVBuffer::eBUFFER_SEEK_COURANT);
        clStyle.m_nVersionLue = static_cast<int32_t>(CStyle::nVERSION_MIN_LU);
        litNom();
        clStyle.DeserialiseCadreLibelle1erDuStyle(clBuffer, clStyle.m_clCadreLibelle);
        return clBuffer;
    }
    if (nMot > CStyle::nVERSION_MAX_LU) throw _CXErrorModule<1>(OBJERR_VERSION_RECENTE, L"KVOBJ");
    clStyle.m_nVersionLue = static_cast<int32_t>(nMot);
    litNom();
    clStyle.DeserialiseCadreLibelle1erDuStyle(clBuffer, clStyle.m_clCadreLibelle);
    if (nMot == 7000) return clBuffer;
    clStyle.m_bUseXPTheme = static_cast<int32_t>(kvstyle::nLitMot(clBuffer, nDebut));
    if (nMot == 7001) return clBuffer;
    const size_t nDebutTaille = clBuffer.nGetOffset();
    const uint32_t nTaille = kvstyle::nLitMot(clBuffer, nDebut);
    if (nMot >= 7003) kvstyle::nLitMot(clBuffer, nDebut);  // reserved
    if (nMot >= 7005) {
        if (kvstyle::nLitMot(clBuffer, nDebut) != 0) {
            // A table cut before its version and size words ends the record
            // like any other cut: 10011 with the reader at the end.
            if (clBuffer.nGetRemaining() < 8) kvstyle::ThrowCourt(clBuffer, nDebut, 8);
            CTableEveAnimChampOBJ::sDeserialiseDansLeVide(clBuffer);
        }
    }
    if (nMot >= 7007) {
        clStyle.m_bCadreFocusPerso = static_cast<int32_t>(kvstyle::nLitMot(clBuffer, nDebut));
        if (clStyle.m_bCadreFocusPerso) clBuffer >> clStyle.m_clCadreFocus;
    }
    kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
    return clBuffer;
}

// ---------------------------------------------------------------------------
// Sharing

namespace kvstylepartage {

// The styles on offer for sharing, by a hash of their key and record, and
// the record lengths on offer (a record's end is only known once read: a
// search tries each length on offer). Made on first use; freed when the
// module's statics go (the module unloaded, or the program's end) if no
// style is on offer then: a style that outlives them keeps it.
struct STTablePartage {
    std::unordered_multimap<size_t, CStyle*> mapStyles;
    std::map<size_t, int> mapLongueurs;  // length -> styles on offer
    // The style the last search found or last put on offer: a window
    // repeats its records, the next one is most often the same (compared
    // before any hash).
    CStyle* pclDernier = nullptr;
};
STTablePartage*& _rpTablePartage() {
    static STTablePartage* g_pst = nullptr;
    return g_pst;
}
STTablePartage& TablePartage() {
    STTablePartage*& pst = _rpTablePartage();
    if (!pst) {
        pst = new STTablePartage;
        static const struct CFinTable {
            ~CFinTable() {
                STTablePartage*& p = _rpTablePartage();
                if (p && p->mapStyles.empty()) {
                    delete p;
                    p = nullptr;
                }
            }
        } s_clFin;
    }
    return *pst;
}

// A record's hash from its length and its first and last 64 bytes (the
// search compares the whole record).
size_t nHashPartage(const CStyle::STClePartage& st, const uint8_t* p, size_t n) {
    constexpr size_t nBout = 64;
    const auto Vue = [](const uint8_t* q, size_t m) { return std::string_view(reinterpret_cast<const char*>(q), m); };
    size_t h = std::hash<std::string_view>{}(Vue(p, std::min(n, nBout)));
    const auto Mele = [&h](size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    if (n > nBout) Mele(std::hash<std::string_view>{}(Vue(p + n - nBout, nBout)));
    Mele(n);
    Mele(st.pType ? st.pType->hash_code() : 0);
    Mele(reinterpret_cast<size_t>(st.pFenetre));
    Mele(reinterpret_cast<size_t>(st.piContexte));
    Mele(static_cast<size_t>(st.eModeTexte));
    return h;
}

}  // namespace kvstylepartage

// The record a style on offer was read from, under its key.
struct CStyle::STPartage {
    STClePartage stCle;
    std::vector<uint8_t> tabOctets;
    size_t nHash = 0;
};

CStyle* CStyle::s_pclChercheEnPartage(const STClePartage& st, const uint8_t* p, size_t nReste, size_t* pnTaille) {
    kvstylepartage::STTablePartage& t = kvstylepartage::TablePartage();
    if (!p) return nullptr;
    const auto bEgal = [&](const CStyle* pcl) {
        const STPartage& stP = *pcl->m_pstPartage;
        const size_t n = stP.tabOctets.size();
        return stP.stCle == st && n <= nReste && std::memcmp(stP.tabOctets.data(), p, n) == 0;
    };
    if (t.pclDernier && bEgal(t.pclDernier)) {
        if (pnTaille) *pnTaille = t.pclDernier->m_pstPartage->tabOctets.size();
        return t.pclDernier;
    }
    for (const auto& [n, nNombre] : t.mapLongueurs) {
        if (n > nReste) break;
        const size_t h = kvstylepartage::nHashPartage(st, p, n);
        const auto [it, fin] = t.mapStyles.equal_range(h);
        for (auto i = it; i != fin; ++i) {
            if (i->second->m_pstPartage->tabOctets.size() == n && bEgal(i->second)) {
                if (pnTaille) *pnTaille = n;
                t.pclDernier = i->second;
                return i->second;
            }
        }
    }
    return nullptr;
}

void CStyle::MetEnPartage(const STClePartage& st, const uint8_t* p, size_t n) {
    if (m_pstPartage || !p || n == 0) return;
    auto pst = std::make_unique<STPartage>();
    pst->stCle = st;
    pst->tabOctets.assign(p, p + n);
    pst->nHash = kvstylepartage::nHashPartage(st, p, n);
    kvstylepartage::STTablePartage& t = kvstylepartage::TablePartage();
    t.mapStyles.emplace(pst->nHash, this);
    ++t.mapLongueurs[n];
    m_pstPartage = std::move(pst);
    t.pclDernier = this;
}

CStyle* CStyle::pclCreeVariante() {
    CStyle* pcl = pclCopie();
    pcl->m_pclParent = this;
    AddRef();
    m_tabVariantes.push_back(pcl);
    return pcl;
}

void CStyle::_RetireDuPartage() {
    if (CStyle* pclParent = m_pclParent) {
        m_pclParent = nullptr;
        std::erase(pclParent->m_tabVariantes, this);
        pclParent->nRelease();
    }
    if (!m_pstPartage) return;
    kvstylepartage::STTablePartage& t = kvstylepartage::TablePartage();
    if (t.pclDernier == this) t.pclDernier = nullptr;
    const auto [it, fin] = t.mapStyles.equal_range(m_pstPartage->nHash);
    for (auto i = it; i != fin; ++i)
        if (i->second == this) {
            t.mapStyles.erase(i);
            break;
        }
    const size_t n = m_pstPartage->tabOctets.size();
    if (auto i = t.mapLongueurs.find(n); i != t.mapLongueurs.end() && --i->second == 0) t.mapLongueurs.erase(i);
    m_pstPartage.reset();
}

void CStyle::AjouteDetenteur(STDetenteur* pst) {
    if (!pst || pst->pclStyle == this) return;
    if (pst->pclStyle) pst->pclStyle->RetireDetenteur(pst);
    pst->pclStyle = this;
    pst->pPrec = m_pstDernierDetenteur;
    pst->pSuiv = nullptr;
    (m_pstDernierDetenteur ? m_pstDernierDetenteur->pSuiv : m_pstPremierDetenteur) = pst;
    m_pstDernierDetenteur = pst;
    ++m_nNbDetenteurs;
}

void CStyle::RetireDetenteur(STDetenteur* pst) {
    if (!pst || pst->pclStyle != this) return;
    (pst->pPrec ? pst->pPrec->pSuiv : m_pstPremierDetenteur) = pst->pSuiv;
    (pst->pSuiv ? pst->pSuiv->pPrec : m_pstDernierDetenteur) = pst->pPrec;
    pst->pclStyle = nullptr;
    pst->pPrec = pst->pSuiv = nullptr;
    --m_nNbDetenteurs;
    if (!pst->pclChamp || pclGetChamp() != pst->pclChamp) return;
    // Its frames must not point at a control that goes: they point at the
    // next holder (their images, made for the window, stay as they are).
    if (m_pstPremierDetenteur)
        InitChampUser(m_pstPremierDetenteur->pclChamp, 1);
    else
        vLibereChamp();
}

CStyle* CStyle::_vpclCopie() const { return new CStyle(*this, STCopie{}); }

CStyle* CStyle::pclCopie() const {
    CStyle* pcl = _vpclCopie();
    // A font's copy takes neither its half-unit mode nor its resolution:
    // the copy's fonts get them from the fonts they were copied from (the
    // visits give both styles' fonts in the same order).
    struct CCollecte final : IVisiteurPolice {
        std::vector<CPolice*> tab;
        void vVisitePolice(CPolice* p) override { tab.push_back(p); }
    } clSource, clCopie;
    const_cast<CStyle*>(this)->VisiteToutPolice(&clSource);
    pcl->VisiteToutPolice(&clCopie);
    if (clSource.tab.size() == clCopie.tab.size())
        for (size_t i = 0; i < clSource.tab.size(); ++i) {
            if (!clSource.tab[i] || !clCopie.tab[i]) continue;
            clCopie.tab[i]->SetUnitDemiKMDeserial(clSource.tab[i]->nGetUnitDemiKMDeserial());
            clCopie.tab[i]->SetResolutionPolice(clSource.tab[i]->nGetResolutionPolice());
        }
    return pcl;
}
