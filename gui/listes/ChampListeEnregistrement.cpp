// The list box's record in the window stream: written at version 624,
// read from 602 to 711 (fields a later writer adds are passed over through
// the record's size), with the filter's own stored-value form.
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/champ/LecteurChamp.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/controles/ChampLibelle.h"
#include "gui/habillage/Libelle.h"
#include "gui/listes/ChampListe.h"
#include "gui/style/StyleListe.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
namespace enregistrement_liste {

// Input types whose memorised format is stored: date, time and duration.
bool bTypeAvecFormat(int32_t n) { return n == 2 || n == 3 || n == 5; }

// Value types stored as a stored string: the wide strings, and the wide and
// 8-bit characters.
bool bTypeTexte(int n) { return n == ANYTYPE_KLPSTRW || n == ANYTYPE_KLDSTRW || n == ANYTYPE_KLCARW || n == 20; }

// Value types held as their own bytes, whose size is fixed by the type.
bool bTypeFixe(int n) {
    return (n >= ANYTYPE_KLBOOL && n <= ANYTYPE_KLI8_ALIAS) || n == ANYTYPE_KLCARA ||
           (n >= ANYTYPE_KLDATEW && n <= ANYTYPE_KLDUREE) || n == ANYTYPE_KLCARW || n == ANYTYPE_KLPOINT ||
           n == ANYTYPE_KLRECTANGLE || n == ANYTYPE_KLUUID_128 || n == ANYTYPE_KLUUID_256;
}

// Value types held as a run of bytes of any length.
bool bTypeOctets(int n) { return n == ANYTYPE_KLBIN || n == ANYTYPE_KLBUFFER; }

std::wstring sTexteValeur(const CAny& cl) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
    return psz ? psz : L"";
}

// A wide string of type 16, the form the record's text filters take.
void SetTexteLarge(CAny* pcl, const wchar_t* psz) {
    pcl->__SetType(ANYTYPE_KLDSTRW);
    pcl->SetValueFromUNICODE(psz ? psz : L"");
}

[[noreturn]] void xErreurTaille(size_t nLu, size_t nTaille) {
    throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu > INT_MAX ? INT_MAX : nLu),
                            static_cast<unsigned>(nTaille > UINT_MAX ? UINT_MAX : nTaille));
}

}  // namespace enregistrement_liste
}  // namespace

// ---------------------------------------------------------------------------
// The filter's stored value

void CChampListe::s_EcritValeurFiltre(CKVBuffer& b, const CAny& clValeur) {
    const int nType = clValeur.nGetTypeCode();
    if (nType == ANYTYPE_VIDE || !(enregistrement_liste::bTypeTexte(nType) || enregistrement_liste::bTypeFixe(nType) || enregistrement_liste::bTypeOctets(nType))) {
        // A value the record cannot hold (an object, a procedure) is not kept.
        b << int32_t{0};
        return;
    }
    b << static_cast<int32_t>(nType);
    if (enregistrement_liste::bTypeTexte(nType)) {
        const std::wstring s = enregistrement_liste::sTexteValeur(clValeur);
        b << static_cast<int32_t>(2 * s.size()) << CTString(s.c_str());
        return;
    }
    TAILLEANY n = 0;
    clValeur.nGetDataSize(&n);
    std::vector<uint8_t> tab(static_cast<size_t>(n));
    if (n) clValeur.nFillDataBuffer(tab.data());
    b << static_cast<int32_t>(n);
    if (n) b.Set(tab.data(), tab.size());
}

void CChampListe::s_xLitValeurFiltre(CKVBuffer& b, CAny* pclValeur, size_t nDebut) {
    CLecteurChamp cl(b, nDebut);
    CAny clVide;
    *pclValeur = clVide;
    const int32_t nTypeLu = cl.xLit<int32_t>();
    if (nTypeLu == 0) return;
    const uint32_t nTaille = cl.xLit<uint32_t>();
    const int nType = nTypeLu & 0xFF;
    if (enregistrement_liste::bTypeTexte(nType)) {
        // The writer stores the text types as a stored string; a record that
        // holds raw bytes there is read as raw below.
        CTString s;
        if (b.bReadString(s, b.eGetModeDeserialTString(), 1252)) {
            enregistrement_liste::SetTexteLarge(pclValeur, s.pszGet());
            return;
        }
    }
    if (nTaille > b.nGetRemaining()) cl.xCoupe(nTaille);
    std::vector<uint8_t> tab(nTaille);
    if (nTaille) b.Get(tab.data(), nTaille);
    if (nType == ANYTYPE_KLPSTRW || nType == ANYTYPE_KLDSTRW) {
        // Raw UTF-16 text.
        std::wstring s;
        for (size_t i = 0; i + 1 < tab.size(); i += 2) {
            const wchar_t c = static_cast<wchar_t>(tab[i] | (tab[i + 1] << 8));
            if (!c) break;
            s += c;
        }
        enregistrement_liste::SetTexteLarge(pclValeur, s.c_str());
        return;
    }
    if (enregistrement_liste::bTypeOctets(nType)) {
        // Bytes are kept as binary bytes the value owns: a borrowed-bytes
        // value (29) would point into this read's buffer once it is gone.
        pclValeur->__SetType(ANYTYPE_KLBIN);
        pclValeur->SetValue(tab.data(), static_cast<TAILLEANY>(tab.size()));
        return;
    }
    if (!enregistrement_liste::bTypeFixe(nType)) return;  // a value of another kind is not rebuilt from bytes
    CAny clType;
    clType.__SetType(static_cast<uint16_t>(nType));
    TAILLEANY nAttendu = 0;
    clType.nGetDataSize(&nAttendu);
    if (static_cast<size_t>(nAttendu) != tab.size()) enregistrement_liste::xErreurTaille(b.nGetOffset() - nDebut, nTaille);
    clType.SetValue(tab.data());
    *pclValeur = clType;
}

// ---------------------------------------------------------------------------
// Writing

void CChampListe::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    CChamp::_vSerialize(clBuffer, clOptions);
    SerialiseListe(clBuffer);
}

void CChampListe::SerialiseListe(CKVBuffer& b) {
    b << VERSION_LISTE_ECRITE << m_bMultiSelection << int32_t{m_eModeAcces == TAD_MEMOIRE ? 1 : 0}
      << m_bModeParcourtNQManuel << m_sContenuInitial << m_sFichierParcouru << m_sRubriqueParcourue << m_nSensParcours
      << m_sRubriqueAffichee << m_sRubriqueMemorisee << m_bTriee << m_bBulleAuto << int32_t{0} << m_eCreeAscenceurV
      << m_eCreeAscenceurH << m_nNbColonne << m_bValSpecialUser;
    if (m_bValSpecialUser) b << m_sValAffSpecialUser << m_sValMemSpecialUser;
    s_EcritValeurFiltre(b, m_clFiltre);
    b << m_bActivegLien << m_bDeplaceDansFichierSurAscenceur << m_nParamLayoutFichier;
    const size_t nPosTaille = b.nGetOffset();
    CStyleListe* pclStyle = pclGetStyleListe();
    const int32_t nEllipse = pclStyle ? static_cast<int32_t>(pclStyle->clGetLibelleLigne().dwGetModeEllipse()) : 0;
    b << uint32_t{0} << m_bValeurEstgLien << nEllipse << m_bMultiSelectionSansCtrl << static_cast<int32_t>(m_eModeAcces)
      << m_nMaxNbEnrgMemSourceFichier << m_nOptionTri << int32_t{(byGetStatut1() & STATUT1_UNICODE) ? 1 : 0}
      << m_bDeplacementAuPixel << m_bScrollAuDoigt << m_nParamFlux << m_nSelectionAndroidIos;
    // Only its own mask: one a combo box's list shows from the combo box
    // is the combo box's to write.
    const bool bFormate = bEstListeFormatePropre();
    b << int32_t{bFormate ? 1 : 0};
    if (bFormate) {
        b << m_eTypeSaisie;
        CChampLibelle::_SerialiseMasque(b, m_clMasqueAffichage);
        b << m_nParamMasque << (enregistrement_liste::bTypeAvecFormat(m_eTypeSaisie) ? m_sFormatMemorise : CTString(L""));
    }
    b << m_bAvecScrollRapide << m_bAvecIndexAlphabetique;
    const size_t nFin = b.nGetOffset();
    b.Seek(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    b << static_cast<uint32_t>(nFin - nPosTaille);
    b.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

// ---------------------------------------------------------------------------
// Reading

void CChampListe::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    CChamp::_vDeserialize(clBuffer, clOptions);
    xDeserialiseListe(clBuffer);
}

void CChampListe::xDeserialiseListe(CKVBuffer& b) {
    const size_t nDebut = b.nGetOffset();
    CLecteurChamp cl(b, nDebut);
    cl.xExige(4);
    const uint32_t nVersion = xdwGetCheckVersion(b, VERSION_LISTE_MIN, VERSION_LISTE_MAX);
    auto I32 = [&]() { return cl.xLit<int32_t>(); };
    m_nVersionListeLue = nVersion;
    m_bMultiSelection = I32();
    const int32_t bMemoire = I32();
    m_bModeParcourtNQManuel = I32();
    cl.xLitLibelle(*this, m_sContenuInitial);
    cl.xLitTexte(m_sFichierParcouru);
    cl.xLitTexte(m_sRubriqueParcourue);
    m_sRubriqueParcourueLue = m_sRubriqueParcourue;
    if (nVersion >= 606) m_nSensParcours = I32();
    cl.xLitTexte(m_sRubriqueAffichee);
    cl.xLitTexte(m_sRubriqueMemorisee);
    m_bTriee = I32();
    if (nVersion >= 603) {
        m_bBulleAuto = I32();
        I32();  // reserved
    }
    if (nVersion >= 604) {
        m_eCreeAscenceurV = I32();
        m_eCreeAscenceurH = I32();
    }
    if (nVersion >= 605) m_nNbColonne = I32();
    if (nVersion >= 607) {
        m_bValSpecialUser = I32();
        if (m_bValSpecialUser) {
            cl.xLitLibelle(*this, m_sValAffSpecialUser);
            cl.xLitTexte(m_sValMemSpecialUser);
        }
    }
    if (nVersion >= 608) {
        CAny clFiltre;
        try {
            s_xLitValeurFiltre(b, &clFiltre, nDebut);
        } catch (...) {
            _SetFiltre(CAny());
            throw;
        }
        _SetFiltre(clFiltre);
    }
    if (nVersion >= 609) m_bActivegLien = I32();
    if (nVersion >= 610) m_bDeplaceDansFichierSurAscenceur = I32();
    if (nVersion >= 611) m_nParamLayoutFichier = I32();
    size_t nPosTaille = 0;
    uint32_t nTaille = 0;
    if (nVersion >= 612) {
        nPosTaille = b.nGetOffset();
        nTaille = cl.xLit<uint32_t>();
    }
    if (nVersion >= 613)
        m_bValeurEstgLien = I32();
    else
        m_bValeurEstgLien = m_sRubriqueMemorisee.nTaille() > 0;
    if (nVersion >= 614) {
        const int32_t nEllipse = I32();
        if (CStyleListe* pclStyle = pclGetStyleListe()) {
            pclStyle->clGetLibelleLigne().SetModeEllipse(static_cast<uint32_t>(nEllipse));
            pclStyle->clGetLibelleLigneSelect().SetModeEllipse(static_cast<uint32_t>(nEllipse));
        }
    }
    if (nVersion >= 615) m_bMultiSelectionSansCtrl = I32();
    if (nVersion >= 616) {
        const int32_t nMode = I32();
        m_eModeAcces = nMode >= TAD_MEMOIRE && nMode <= TAD_SOURCE_OBJET ? static_cast<ETypeAccessDonnees>(nMode)
                                                                          : TAD_MEMOIRE;
        m_nMaxNbEnrgMemSourceFichier = I32();
    } else {
        m_eModeAcces = bMemoire ? TAD_MEMOIRE : TAD_ACCES_DIRECT;
    }
    if (nVersion >= 617) m_nOptionTri = I32();
    if (nVersion >= 618) {
        CAny clUnicode;
        SetCAnyBooleen(&clUnicode, (I32() & 1) != 0);
        CChamp::xSet_PropUnicode(clUnicode, nullptr);
    }
    if (nVersion >= 619) m_bDeplacementAuPixel = I32();
    if (nVersion >= 620) m_bScrollAuDoigt = I32();
    if (nVersion >= 621) m_nParamFlux = I32();
    if (nVersion >= 622) {
        const int32_t n = I32();
        m_nSelectionAndroidIos = n < 0 ? -1 : (n ? 1 : 0);
    } else {
        m_nSelectionAndroidIos = -1;
    }
    int32_t bFormate = 0;
    if (nVersion >= 623) bFormate = I32();
    if (bFormate) {
        m_eTypeSaisie = I32();
        cl.xExige(4);
        CChampLibelle::_DeserialiseMasque(b, &m_clMasqueAffichage);
        m_nParamMasque = I32();
        CTString sFormat;
        cl.xLitTexte(sFormat);
        // The stored format goes with the mask built from the record.
        m_sFormatMemorise = enregistrement_liste::bTypeAvecFormat(m_eTypeSaisie) ? sFormat : CTString(L"");
    } else {
        m_eTypeSaisie = 0;
        m_clMasqueAffichage = CAny();
    }
    // A view shows the mask read; a list without view makes one, which
    // builds its mask as it is made. A pattern the mask code refuses
    // leaves the empty text mask, as in an edit control.
    if (bEstListeFormate() || pclGetVue()) _bInitMasqueAffichage(m_clMasqueAffichage, nullptr, 1);
    if (nVersion >= 624) {
        m_bAvecScrollRapide = I32();
        m_bAvecIndexAlphabetique = I32();
    }
    // The announced end must lie inside the buffer, at or after what was read.
    if (nVersion >= 612) _xVerifTailleEcrite(b, static_cast<unsigned>(nPosTaille), nTaille);
}
