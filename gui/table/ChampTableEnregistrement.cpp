// The table's record in a window's description: the list's record, then
// the table's items (written at 647, read from 605 to 712), with its
// columns section, its totals description, its breaks section and two
// blocks that the desktop table skips (grouped header, pull-to-refresh);
// and the table's extra style record of the editor.
#include <climits>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/application/Exe.h"
#include "gui/champ/LecteurChamp.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/composante/PullToRefresh.h"
#include "gui/style/StyleTable.h"
#include "gui/table/AllOperationColonne.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampTable.h"
#include "gui/table/TailleEcrite.h"
#include "gui/tablelogic/AttributBase.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
namespace enregistrement_table {

// An unexpected value in a description (the value as information).
constexpr unsigned ERREUR_VALEUR_INATTENDUE = 10013;
// The type id of a container column, and the kind it is read as where the
// table cannot hold one.
constexpr int TYPE_COLONNE_CONTENEUR = 40;
constexpr int TYPE_COLONNE_SAISIE = 2;

bool bModeMigre() { return gpclExe && gpclExe->bEnModeMigreVersNouveau(); }

// A count that the bytes left cannot hold: the reader goes to the end of
// the buffer and 10011 is raised with the count and the bytes left.
[[noreturn]] void xCompteTropGrand(CKVBuffer& b, int32_t nNombre) {
    const size_t nReste = b.nGetRemaining();
    b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
    throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nNombre), static_cast<unsigned>(nReste > UINT_MAX ? UINT_MAX : nReste));
}

void VerifieCompte(CKVBuffer& b, int32_t nNombre, size_t nTailleMin) {
    if (nNombre < 0 || static_cast<uint64_t>(nNombre) * nTailleMin > b.nGetRemaining()) xCompteTropGrand(b, nNombre);
}

// A skipped block: a word, then a size S counted from its own first byte
// (0: the block ends there), read past as the pull-to-refresh block is. A
// block cut short or a size that reaches past the buffer raises 10011
// with the reader at the buffer's end.
void SauteBloc(CKVBuffer& b) {
    CLecteurChamp cl(b, b.nGetOffset());
    cl.xExige(8);
    CPullToRefresh::sDeserialiseAVide(b);
}

// The column a table writes: every one but the automatic attributes.
bool bColonneEcrite(CColonneDeTable* pcl) {
    if (!pcl) return false;
    CAttributBase* pclAttribut = pcl->vpclCastToAttributBase();
    return !pclAttribut || !pclAttribut->bEstAttributAuto();
}

}  // namespace enregistrement_table
}  // namespace

namespace et = enregistrement_table;

// The grouped header of a list or looper, which the desktop does not show:
// its block is read past.
void DeseriaaliseCEnteteColMultiDansLeVide(CKVBuffer& clBuffer) { et::SauteBloc(clBuffer); }

void CChampTable::_DeserialiseEnteteMulti(CKVBuffer& clBuffer, int) { DeseriaaliseCEnteteColMultiDansLeVide(clBuffer); }

// ---------------------------------------------------------------------------
// Writing

void CChampTable::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    CChampListe::_vSerialize(clBuffer, clOptions);
    _SerialiseItemsTable(clBuffer, clOptions);
}

void CChampTable::SerialiseTable(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    SerialiseListe(clBuffer);
    _SerialiseItemsTable(clBuffer, clOptions);
}

void CChampTable::_SerialiseItemsTable(CKVBuffer& b, const COptionsSerializeObj& clOptions) {
    CStyleTable* pclStyle = dynamic_cast<CStyleTable*>(m_pclStyle);
    const int32_t nHauteurTitre = pclStyle ? pclStyle->nGetHauteurTitre1Ligne() : 0;
    const int32_t nTriable = pclStyle && pclStyle->clGetCadreTitreColonne().bGetDessinSymboleTriable() ? 2 : 1;
    b << VERSION_TABLE << m_eActionUserConf << m_bSaisieAuto << m_nNumColGrowing << m_nValeurReservee
      << m_bOptionSortieLigneFichier << m_bResteDansColMultiligne << m_bMenuCtxAuto << nHauteurTitre
      << m_bSauveLigneSurSortie << m_bTableSaisie << m_bTriAvecFiltre << m_nModeSauveConfig << nTriable
      << m_nHauteurLigneMax << int32_t{0};
    const int nNombre = clOptions.nMode == 1 ? 0 : vnGetNbColonneASerialiser();
    sSerialiseColonne(b, clOptions, nNombre, m_tabColonnes);
    CTailleEcrite clTaille(b);
    b << m_bOperationAuto << m_nPosOperationAuto;
    if (m_bOperationAuto) b << *m_pclTotaux;
    b << m_bMenuVisibiliteColonne;
    if (!m_bOperationAuto) b << *m_pclTotaux;
    b << m_bFAARedimHauteur << m_bRotation90;
    vSerialiseRuptureDansTable(b, clOptions);
    b << m_bFaaEnrouleRupture << m_bRestaurePosEtSelection << m_bModeLoupe << m_bSelectionParColonne
      << m_bSelectionParCellule << uint64_t{0} << int32_t{1} << m_bMemoriseFiltreFaa << m_bMemoriseTriFaa;
    // The grouped-header flag goes where the reader looks for it.
    if (clOptions.nMode != 1) b << int32_t{0};
    b << int32_t{0} << m_sTexteConserve1 << int32_t{0};
    clGetFaaDesactive().SerializeAll(b);
    b << m_nModeConserve << m_bAjoutElemSuppl << m_sTexteAjoutElemSuppl << m_llNbMaxAjoutElemSuppl << CTString(L"")
      << CTString(L"") << int32_t{0} << int32_t{0} << int32_t{0} << int32_t{0} << m_bAvancementVisible
      << m_sImageChargement << m_sTexteConserve2 << m_nValeurConservee1 << m_nValeurConservee2 << m_sTexteConserve3
      << m_bSynchroNQSQL << m_nHauteurLigneDefaut;
    for (int32_t n : m_anMargeColonne) b << n;
    b << m_nActionSourceMosa;
    clTaille.Patche();
}

void CChampTable::sSerialiseColonne(CKVBuffer& b, const COptionsSerializeObj& clOptions, int nNombre,
                                    const std::vector<CColonneDeTable*>& tabColonnes) {
    // The automatic attributes are made again by the reader's table: they
    // are skipped wherever they stand, and the count is what is written.
    std::vector<CColonneDeTable*> tabEcrites;
    for (CColonneDeTable* pcl : tabColonnes)
        if (et::bColonneEcrite(pcl)) tabEcrites.push_back(pcl);
    if (nNombre < 0) nNombre = 0;
    if (static_cast<size_t>(nNombre) > tabEcrites.size()) nNombre = static_cast<int>(tabEcrites.size());
    b << static_cast<int32_t>(nNombre);
    for (int i = 0; i < nNombre; i++) {
        CColonneDeTable* pcl = tabEcrites[static_cast<size_t>(i)];
        const wchar_t* pszNom = pcl->pszGetName();
        b << static_cast<int32_t>(pcl->nGetType()) << CTString(pszNom ? pszNom : L"");
        pcl->_vSerialize(b, clOptions);
    }
}

void CChampTable::vSerialiseRuptureDansTable(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) const {
    _SerialiseRupture(clBuffer, VERSION_RUPTURES, clOptions);
}

void CChampTable::_SerialiseRupture(CKVBuffer& b, int nVersion, const COptionsSerializeObj& clOptions) const {
    const int32_t nNombre = clOptions.nMode == 1 ? 0 : static_cast<int32_t>(m_tabRupture.size());
    b << static_cast<int32_t>(nVersion) << nNombre;
    for (int32_t i = 0; i < nNombre; i++) m_tabRupture[static_cast<size_t>(i)]->SerialiseBR(b, nVersion, clOptions);
}

// ---------------------------------------------------------------------------
// Reading

void CChampTable::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    CChampListe::_vDeserialize(clBuffer, clOptions);
    // The value of a table is always a row index.
    SetListeMemValeurEstgLien(false);
    _xDeserialiseItemsTable(clBuffer, clOptions);
}

void CChampTable::xDeserialiseTable(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    xDeserialiseListe(clBuffer);
    SetListeMemValeurEstgLien(false);
    _xDeserialiseItemsTable(clBuffer, clOptions);
}

void CChampTable::_xDeserialiseItemsTable(CKVBuffer& b, const COptionsDeserializeObj& clOptions) {
    CLecteurChamp cl(b, b.nGetOffset());
    auto I32 = [&]() { return cl.xLit<int32_t>(); };
    cl.xExige(4);
    const unsigned v = xdwGetCheckVersion(b, VERSION_TABLE_MIN, VERSION_TABLE_MAX);
    m_nVersionTableLue = static_cast<int32_t>(v);
    CStyleTable* pclStyle = dynamic_cast<CStyleTable*>(m_pclStyle);
    auto SetTriable = [&](bool b) {
        if (pclStyle) pclStyle->clGetCadreTitreColonne().SetDessinSymboleTriable(b);
    };
    const bool bMode1 = clOptions.nMode == 1;

    // Items 2 to 16.
    int32_t eAction = I32();
    m_bSaisieAuto = I32();
    m_nNumColGrowing = I32();
    m_nValeurReservee = I32();
    if (v >= 606) m_bOptionSortieLigneFichier = I32();
    if (v >= 607) m_bResteDansColMultiligne = I32();
    if (v >= 608) m_bMenuCtxAuto = I32();
    if (v >= 609) (void)I32();  // the header height, recomputed
    if (v >= 610) m_bSauveLigneSurSortie = I32();
    if (v >= 612) {
        m_bTableSaisie = I32();
        m_bTriAvecFiltre = I32();
        m_nModeSauveConfig = I32();
        const int32_t nTriable = I32();
        SetTriable(nTriable == 2 ? true : nTriable == 1 ? false : eGetModeAccesDonnees() != TAD_MEMOIRE);
        m_nHauteurLigneMax = I32();
        (void)I32();
    } else {
        const bool bEtatLangage = eAction >= 0 && eAction <= 2;
        if (v <= 610 && m_nEtatInitial == 0 && bEtatLangage) m_nEtatInitial = 1;
        m_bTableSaisie = eAction == 5;
        __EtatUserVersInternal(eAction);
        m_bTriAvecFiltre = 0;
        m_nModeSauveConfig = 0;
        SetTriable(eGetModeAccesDonnees() != TAD_MEMOIRE);
    }
    m_eActionUserConf = eAction;
    m_eActionUserIgnoreEtat = eAction;

    // Item 17.
    _DerialiseColonnes(b, clOptions);

    // Items 18 to 55.
    size_t nPosTaille = 0;
    uint32_t nTaille = 0;
    if (v >= 615) {
        nPosTaille = b.nGetOffset();
        nTaille = cl.xLit<uint32_t>();
    }
    try {
        if (v >= 616) {
            m_bOperationAuto = I32();
            m_nPosOperationAuto = I32();
            if (m_bOperationAuto) b >> *m_pclTotaux;
        }
        if (v >= 617) m_bMenuVisibiliteColonne = I32();
        if (v >= 618 && !m_bOperationAuto) b >> *m_pclTotaux;
        if (v >= 619) m_bFAARedimHauteur = I32();
        if (v >= 620) m_bRotation90 = I32();
        if (v >= 622) vDeserialiseRuptureDansTable(b, clOptions);
        if (v >= 623) m_bFaaEnrouleRupture = I32();
        if (v >= 624) m_bRestaurePosEtSelection = I32();
        if (v >= 625) m_bModeLoupe = I32();
        if (v >= 626) {
            m_bSelectionParColonne = I32();
            m_bSelectionParCellule = I32();
        }
        if (v >= 627) (void)cl.xLit<uint64_t>();
        if (v >= 628) (void)I32();
        if (v >= 629) m_bMemoriseFiltreFaa = I32();
        if (v >= 630) m_bMemoriseTriFaa = I32();
        if (v >= 631 && !bMode1) {
            m_bEnteteMulti = I32();
            if (m_bEnteteMulti) _DeserialiseEnteteMulti(b, static_cast<int>(v));
        } else if (!bMode1) {
            m_bEnteteMulti = 0;
        }
        if (v >= 633) {
            (void)I32();
            cl.xLitTexte(m_sTexteConserve1);
        }
        if (v >= 634 && I32() != 0) {
            cl.xExige(8);
            CPullToRefresh::sDeserialiseAVide(b);
        }
        if (v >= 635) {
            cl.xExige(1);
            CBitOptionFaa clFaa;
            clFaa.DeserializeAll(b);
            SetFaaDesactive(clFaa);
        }
        if (v >= 636) {
            m_nModeConserve = I32();
            if (v <= 638 && m_nModeConserve != 0) m_nModeConserve = 1;
            if (et::bModeMigre()) m_nModeConserve = 2;
        }
        if (v >= 637) {
            m_bAjoutElemSuppl = I32();
            cl.xLitTexte(m_sTexteAjoutElemSuppl);
            m_llNbMaxAjoutElemSuppl = cl.xLit<int64_t>();
        }
        if (v >= 638) {
            CTString s;
            cl.xLitTexte(s);
            cl.xLitTexte(s);
        }
        if (v >= 640)
            for (int i = 0; i < 4; i++) (void)I32();
        if (v >= 641) {
            m_bAvancementVisible = I32();
            cl.xLitTexte(m_sImageChargement);
        }
        if (v >= 642) {
            cl.xLitTexte(m_sTexteConserve2);
            m_nValeurConservee1 = I32();
        }
        if (v >= 643) m_nValeurConservee2 = I32();
        if (v >= 644) cl.xLitTexte(m_sTexteConserve3);
        if (v >= 645) m_bSynchroNQSQL = I32();
        if (v >= 646) {
            m_nHauteurLigneDefaut = I32();
            for (int32_t& n : m_anMargeColonne) n = I32();
        } else if (pclStyle) {
            m_nHauteurLigneDefaut = nConvertKVKMVersKV(pclStyle->nGetHauteurLigneListeOnly());
            const int32_t* pn = pclStyle->pnGetMargeColonne();
            for (int i = 0; i < 4; i++) m_anMargeColonne[i] = pn[i];
        }
        if (v >= 647)
            m_nActionSourceMosa = I32();
        else
            m_nActionSourceMosa = et::bModeMigre() ? 1 : 0;
    } catch (...) {
        // The reader stops at the record's announced end when it lies in
        // the buffer, else at the buffer's end.
        if (nTaille != 0) {
            const uint64_t nFin = uint64_t(nPosTaille) + nTaille;
            if (nFin > b.nGetSize())
                b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
            else if (nFin > b.nGetOffset())
                b.SeekNoResize(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
        }
        throw;
    }
    if (nTaille != 0) _xVerifTailleEcrite(b, static_cast<unsigned>(nPosTaille), nTaille);
    // Multi-line titles put the pictures at the top and wrap the caption.
    if (pclStyle && pclStyle->bGetTitreMultilignes()) {
        pclStyle->clGetCadreTitreColonne().SetHAlignPicto(0, 1);
        pclStyle->clGetCadreTitreColonne().clGetLibelle().SetRetourALaLigne(true);
    }
    // The table style and the columns' styles after the record
    if (v <= 620) _RecupStyle1erColJaugeVersStyle();
    if (clOptions.nMode != 1) _CopieStyleTableVersCol(0);
}

void CChampTable::_DerialiseColonnes(CKVBuffer& b, const COptionsDeserializeObj& clOptions) {
    _SupprimeColAttAuto();
    CLecteurChamp cl(b, b.nGetOffset());
    const int32_t nNombre = cl.xLit<int32_t>();
    if (clOptions.nMode == 1 && nNombre != 0) throw _CXErrorModule<1>(et::ERREUR_VALEUR_INATTENDUE, static_cast<int>(nNombre));
    et::VerifieCompte(b, nNombre, TAILLE_MIN_COLONNE);
    // The growing column read before the columns names a creation index of
    // the record: adding the columns does not move it.
    const int32_t nGrowing = m_nNumColGrowing;
    struct STRemet {
        int32_t& n;
        int32_t nValeur;
        ~STRemet() { n = nValeur; }
    } stRemet{m_nNumColGrowing, nGrowing};
    m_nNumColGrowing = -1;
    for (int32_t i = 0; i < nNombre; i++) {
        const int32_t nType = cl.xLit<int32_t>();
        CTString sNom;
        cl.xLitTexte(sNom);
        const bool bConteneurSaute = nType == et::TYPE_COLONNE_CONTENEUR && !bSupporteColonneConteneur();
        CColonneDeTable* pcl = ColonneAjoute(sNom.pszGet() ? sNom.pszGet() : L"", bConteneurSaute ? et::TYPE_COLONNE_SAISIE : nType);
        if (!pcl) throw _CXErrorModule<1>(OBJERR_TYPE_INCONNU, static_cast<int>(nType));
        if (bConteneurSaute)
            pcl->DeserialiseColConteneurAVide(b);
        else
            pcl->_vDeserialize(b, clOptions);
    }
}

void CChampTable::vDeserialiseRuptureDansTable(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    CLecteurChamp cl(clBuffer, clBuffer.nGetOffset());
    const int32_t nVersion = cl.xLit<int32_t>();
    _DeserialiseRupture(clBuffer, nVersion, clOptions);
}

void CChampTable::_DeserialiseRupture(CKVBuffer& b, int nVersion, const COptionsDeserializeObj& clOptions) {
    CLecteurChamp cl(b, b.nGetOffset());
    const int32_t nNombre = cl.xLit<int32_t>();
    if (clOptions.nMode == 1 && nNombre != 0) throw _CXErrorModule<1>(et::ERREUR_VALEUR_INATTENDUE, static_cast<int>(nNombre));
    et::VerifieCompte(b, nNombre, TAILLE_MIN_RUPTURE);
    _SupprimeTouteLesRuptures(1);
    for (int32_t i = 0; i < nNombre; i++) {
        CBlocRuptureZR* pcl = new CBlocRuptureZR(this, static_cast<int>(i));
        // In the table from the start, so that a failing record is freed
        // with the table.
        m_tabRupture.push_back(pcl);
        pcl->DeserialiseBR(b, nVersion, clOptions);
        pcl->SetFenetrePrincipale(pclGetFenPrincipale());
        if (nVersion <= 1011) pcl->MigreHauteurV20(this);
        pcl->DeclareDansConteneur(pclGetConteneur(), true);
    }
}

// ---------------------------------------------------------------------------
// The extra style record of the editor

void CChampTable::_vStyleToBufferEdition(CKVBuffer& b) {
    CStyleTable* pclStyle = dynamic_cast<CStyleTable*>(m_pclStyle);
    b << STYLE_EDITION_MIN << int32_t{pclStyle && pclStyle->clGetCadreTitreColonne().bGetDessinSymboleTriable() ? 1 : 0};
}

void CChampTable::_StyleFromBufferEdition(CKVBuffer& b) {
    if (b.nGetRemaining() < 4) return;
    const size_t nPos = b.nGetOffset();
    int32_t nTag = 0;
    b >> nTag;
    if (nTag < STYLE_EDITION_MIN || nTag > STYLE_EDITION_MAX || b.nGetRemaining() < 4) {
        b.SeekNoResize(static_cast<long>(nPos), CKVBuffer::eBUFFER_SEEK_DEBUT);
        return;
    }
    int32_t bTriable = 0;
    b >> bTriable;
    if (CStyleTable* pclStyle = dynamic_cast<CStyleTable*>(m_pclStyle))
        pclStyle->clGetCadreTitreColonne().SetDessinSymboleTriable(bTriable);
}
