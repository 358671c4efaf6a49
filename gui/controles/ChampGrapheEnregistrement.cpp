// The chart control's record: the image control's part, then the chart
// settings (texts, parameter blocks, series, complements, labels) and a few
// trailing values. Older records are brought up to date by version.
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/controles/ChampGraphe.h"
#include "gui/style/StyleChampGraphe.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

bool bEstGraphe3D(int32_t nType) { return nType >= 11 && nType <= 22; }

}  // namespace

class CChampGraphe::CSeriesMisesDeCote {
public:
    explicit CSeriesMisesDeCote(CChampGraphe& clChamp) : m_clChamp(clChamp) {
        m_tabBuffer.swap(clChamp.m_tabBufferSerie);
        m_tabTaille.swap(clChamp.m_tabTailleBufferSerie);
        m_pbyEtiquettes = clChamp.m_pbyBufferEtiquettes;
        m_nEtiquettes = clChamp.m_nTailleBufferEtiquettes;
        clChamp.m_pbyBufferEtiquettes = nullptr;
        clChamp.m_nTailleBufferEtiquettes = 0;
    }
    CSeriesMisesDeCote(const CSeriesMisesDeCote&) = delete;
    CSeriesMisesDeCote& operator=(const CSeriesMisesDeCote&) = delete;
    // The records read stay: the ones set aside are freed.
    void Garde() { m_bGarde = true; }
    ~CSeriesMisesDeCote() {
        if (m_bGarde) {
            for (uint8_t* pby : m_tabBuffer) std::free(pby);
            std::free(m_pbyEtiquettes);
            return;
        }
        m_clChamp.__LibereSeriesStockees();
        m_clChamp.m_tabBufferSerie.swap(m_tabBuffer);
        m_clChamp.m_tabTailleBufferSerie.swap(m_tabTaille);
        m_clChamp.m_pbyBufferEtiquettes = m_pbyEtiquettes;
        m_clChamp.m_nTailleBufferEtiquettes = m_nEtiquettes;
    }

private:
    CChampGraphe& m_clChamp;
    std::vector<uint8_t*> m_tabBuffer;
    std::vector<uint32_t> m_tabTaille;
    uint8_t* m_pbyEtiquettes = nullptr;
    uint32_t m_nEtiquettes = 0;
    bool m_bGarde = false;
};

void CChampGraphe::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    CChampImage::_vSerialize(clBuffer, clOptions);
    SerialiseGraphe(clBuffer);
}

void CChampGraphe::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    CChampImage::_vDeserialize(clBuffer, clOptions);
    xDeserialiseGraphe(clBuffer);
    // The style brings its fonts up to date from the control's settings.
    if (auto* pclStyle = dynamic_cast<CStyleChampGraphe*>(pclGetStyle())) pclStyle->MigreStyle(this);
}

void CChampGraphe::SerialiseGraphe(CKVBuffer& clBuffer) {
    clBuffer << static_cast<uint32_t>(VERSION_GRAPHE_ECRITE);
    const size_t nPosTaille = clBuffer.nGetOffset();
    clBuffer << int32_t{0};
    clBuffer << int32_t{4} << int32_t{8};
    if (m_pclGraphe || m_bContenuCharge) {
        clBuffer << int32_t{1};
        if (m_pclGraphe) _bSynchro(1);
        clBuffer << static_cast<int32_t>(kvgraphe::NB_TEXTES);
        for (const CTString& s : m_tabTexte) clBuffer << s;
        clBuffer << STGrapheInfoAxes::TAILLE;
        clBuffer.Set(m_pstAxes, sizeof *m_pstAxes);
        // The written copy carries the kind and the depth the control keeps,
        // whatever the live block holds.
        STGrapheInfoDivers stDivers = *m_pstDivers;
        stDivers.eTypeGraphe = m_nTypeGraphe;
        stDivers.nProfondeur = m_nProfondeur;
        clBuffer << STGrapheInfoDivers::TAILLE;
        clBuffer.Set(&stDivers, sizeof stDivers);
        clBuffer << STGrapheInfo3D::TAILLE;
        clBuffer.Set(m_pst3D, sizeof *m_pst3D);
        __SerialiseSeries(clBuffer, VERSION_GRAPHE_ECRITE);
        clBuffer << static_cast<int32_t>(kvgraphe::NB_COMPLEMENTS);
        for (int32_t b : m_tabComplement) clBuffer << b;
        __SerialiseSerieEtiquettesCategories(clBuffer, VERSION_GRAPHE_ECRITE);
    } else {
        clBuffer << int32_t{0};
    }
    clBuffer << m_nValeurEnregistree << m_bAnimation << m_bAvecMire << m_bAvecMireMultiple;
    const size_t nFin = clBuffer.nGetOffset();
    clBuffer.Seek(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    clBuffer << static_cast<int32_t>(nFin - nPosTaille);
    clBuffer.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

void CChampGraphe::xDeserialiseGraphe(CKVBuffer& clBuffer) {
    // A bound chart's settings are pulled first: the blocks read are then
    // the chart's own.
    if (m_pclGraphe) _bSynchro(1);
    const size_t nDebut = clBuffer.nGetOffset();
    // Where the record ends: its stored end once the size is known, else the
    // buffer's end. Nothing is read past it.
    size_t nFinRecord = clBuffer.nGetSize();
    auto Court = [&](size_t nAttendu) {
        const size_t nLu = clBuffer.nGetOffset() - nDebut;
        clBuffer.SeekNoResize(static_cast<long>(nFinRecord), CKVBuffer::eBUFFER_SEEK_DEBUT);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), static_cast<unsigned>(nAttendu));
    };
    auto Reste = [&]() { return clBuffer.nGetOffset() < nFinRecord ? nFinRecord - clBuffer.nGetOffset() : size_t{0}; };
    auto Lit = [&]() {
        int32_t n = 0;
        if (Reste() < 4 || !clBuffer.Get(&n, 4)) Court(4);
        return n;
    };
    // A stored length, checked against what is left of the record.
    auto LitLongueur = [&]() {
        const uint32_t n = static_cast<uint32_t>(Lit());
        if (n > Reste()) Court(n);
        return static_cast<size_t>(n);
    };
    auto Saute = [&](size_t n) {
        if (n > Reste()) Court(n);
        clBuffer.SeekNoResize(static_cast<long>(clBuffer.nGetOffset() + n), CKVBuffer::eBUFFER_SEEK_DEBUT);
    };
    // Reads a block over st: the stored length, then min(length, block size)
    // bytes; the surplus is skipped. Returns the bytes taken.
    auto LitOctets = [&](std::vector<uint8_t>& tab, size_t n) {
        if (n > Reste()) Court(n);
        const size_t nAvant = tab.size();
        tab.resize(nAvant + n);
        if (n > 0 && !clBuffer.Get(tab.data() + nAvant, n)) Court(n);
    };
    auto LitBloc = [&](auto& st) {
        const size_t nLongueur = LitLongueur();
        const size_t nPris = nLongueur < sizeof st ? nLongueur : sizeof st;
        std::vector<uint8_t> tab;
        LitOctets(tab, nPris);
        nCopieBlocGraphe(st, tab.data(), nPris);
        Saute(nLongueur - nPris);
        return nPris;
    };

    const uint32_t dwVersion = static_cast<uint32_t>(Lit());
    if (dwVersion < VERSION_GRAPHE_MIN || dwVersion > VERSION_GRAPHE_MAX) {
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(dwVersion < VERSION_GRAPHE_MIN ? OBJERR_VERSION_ANCIENNE : OBJERR_VERSION_RECENTE,
                                L"KVOBJ");
    }
    size_t nPosTaille = 0;
    uint32_t nTaille = 0;
    const bool bAvecTaille = dwVersion >= 1003;
    if (bAvecTaille) {
        nPosTaille = clBuffer.nGetOffset();
        nTaille = static_cast<uint32_t>(Lit());
        if (nTaille < 4 || nTaille > clBuffer.nGetSize() - nPosTaille) {
            nFinRecord = clBuffer.nGetSize();
            Court(nTaille);
        }
        nFinRecord = nPosTaille + nTaille;
    }

    // Everything is read into copies; the control takes them once the whole
    // record was read.
    CTString tabTexte[kvgraphe::NB_TEXTES];
    for (int i = 0; i < kvgraphe::NB_TEXTES; ++i) tabTexte[i] = m_tabTexte[i];
    STGrapheInfoAxes stAxes = *m_pstAxes;
    STGrapheInfoDivers stDivers = *m_pstDivers;
    STGrapheInfo3D st3D = *m_pst3D;
    int32_t nTypeGraphe = m_nTypeGraphe, nProfondeur = m_nProfondeur;
    int32_t tabComplement[kvgraphe::NB_COMPLEMENTS];
    std::memcpy(tabComplement, m_tabComplement, sizeof tabComplement);
    // The record's series are read into the stored records, the control's
    // own set aside until the whole record was read.
    std::optional<CSeriesMisesDeCote> oSeries;
    int32_t bContenuCharge = m_bContenuCharge;
    int32_t nReserve = m_nValeurEnregistree;
    bool bMasquesParDefaut = false;
    // A series that cannot be allocated stops the reading: what was read is
    // kept, the rest of the record skipped.
    bool bArret = false;
    int32_t bAnimation = m_bAnimation, bAvecMire = m_bAvecMire, bAvecMireMultiple = m_bAvecMireMultiple;
    // Old windows are never migrated to the new look here: every branch of
    // that mode is left out.
    const bool bMigre = false;

    Lit();
    Lit();
    const int32_t bContenu = Lit();
    if (bContenu) {
        const int32_t nNbTexte = Lit();
        for (int32_t i = 0; i < nNbTexte; ++i) {
            CTString s;
            if (!bDeserialiseStrCurrentCP(clBuffer, s) || clBuffer.nGetOffset() > nFinRecord) Court(4);
            if (i < kvgraphe::NB_TEXTES) tabTexte[i] = s;
        }
        LitBloc(stAxes);
        if (dwVersion <= 1004) {
            stAxes.bPasXAuto = 0;
            stAxes.bPasYAuto = 0;
        }
        const size_t n = LitBloc(stDivers);
        const int32_t nType = stDivers.eTypeGraphe;
        if (n <= 112) {
            if (!bEstGraphe3D(nType)) stDivers.bAntialias = 0;
            stDivers.bCouleurBordureAuto = 0;
            stDivers.bBlancTournant = 0;
            stDivers.bDegradeHorizontal = 0;
        }
        if (n <= 208) {
            stDivers.bPhong = 0;
            stDivers.nPourcentageBiseau = 0;
            stDivers.nPaletteCouleur = 0;
            stDivers.bTailleLegendeAuto = 0;
        }
        // The rungs, entered by version and run to the last.
        enum { P3, R, U, V, W, L, X, Y, Z, AB };
        int nEntree;
        if (dwVersion <= 1005) nEntree = P3;
        else if (dwVersion <= 1007) nEntree = R;
        else if (dwVersion == 1008) nEntree = U;
        else if (dwVersion == 1009) nEntree = V;
        else if (dwVersion == 1010) nEntree = W;
        else if (dwVersion <= 1012) nEntree = L;
        else if (dwVersion == 1013) nEntree = X;
        else if (dwVersion == 1014) nEntree = Y;
        else if (dwVersion == 1015) nEntree = Z;
        else {
            if (dwVersion <= 1020) stDivers.eRepereOrthonorme = 0;
            nEntree = AB;
        }
        if (nEntree == AB) {
            stDivers.bZoomHorsPlage = 0;
        } else {
            if (nEntree <= P3) stDivers.bLegendeBordArrondi = 0;
            if (nEntree <= R) {
                stDivers.bAutoriseChevauchementEtiquettes = 1;
                stDivers.bEtiquettesSecteurExterieures = 0;
            }
            if (nEntree <= U) stDivers.nReserve252 = 0;
            if (nEntree <= V) {
                stDivers.nLargeurEmbout = 10;
                stDivers.nHauteurEmbout = 10;
            }
            if (nEntree <= W) {
                stDivers.bPremiereValeurNonDessinee = 0;
                stDivers.eAlgoEntonnoir = 1;
            }
            if (nEntree <= L) {
                stAxes.bPasZAuto = 1;
                stAxes.dPasZ = 0;
                stAxes.bOrigineZ = 0;
                stAxes.dOrigineZMin = 0;
                stAxes.dOrigineZMax = 0;
                stDivers.bMaillageSurface = 0;
                stDivers.clCouleurMaillage = 0;
                stDivers.dRotationX = stDivers.dRotationY = stDivers.dRotationZ = 0;
            }
            if (nEntree <= X) {
                stAxes.nQuadrillageXY = 1;
                stAxes.nQuadrillageYZ = 4;
                stAxes.nQuadrillageXZ = 1;
            }
            if (nEntree <= Y) stDivers.bRepereDirect = 1;
            stDivers.bRotationSouris = 0;
            stDivers.eRepereOrthonorme = 0;
            stDivers.bZoomHorsPlage = 0;
            if (dwVersion <= 1003) stDivers.bPersistance = 0;
        }
        nTypeGraphe = stDivers.eTypeGraphe;
        nProfondeur = stDivers.nProfondeur;

        LitBloc(st3D);
        // Old records kept the 3D opacity as a transparency in the 3D block.
        if (n <= 112 && bEstGraphe3D(nType)) stDivers.by3DXAlpha = static_cast<uint8_t>(~st3D.byTransparenceAncienne);

        // The series list and the labels record, each bounded by what is
        // left of the record.
        oSeries.emplace(*this);
        auto LitSeries = [&](auto fLecture) {
            CKVBuffer clVue;
            clVue._ForceMemory(clBuffer.pbyGetPosition(), Reste());
            bool bLu = false;
            try {
                bLu = fLecture(clVue);
            } catch (const CXError&) {
                clVue._UnforceMemory();
                Court(4);
            }
            clBuffer.SeekNoResize(static_cast<long>(clBuffer.nGetOffset() + clVue.nGetOffset()),
                                  CKVBuffer::eBUFFER_SEEK_DEBUT);
            clVue._UnforceMemory();
            return bLu;
        };
        bArret = !LitSeries([&](CKVBuffer& b) { return __bDeserialiseSeries(b, dwVersion); });
        if (!bArret && dwVersion >= 1002) {
            const int32_t nNb = Lit();
            if (nNb < 0 || static_cast<size_t>(nNb) > Reste() / 4) Court(static_cast<uint32_t>(nNb));
            for (int32_t i = 0; i < nNb; ++i) {
                const int32_t b = Lit();
                if (i < kvgraphe::NB_COMPLEMENTS) tabComplement[i] = b;
            }
        }
        if (!bArret && dwVersion >= 1003)
            bArret = !LitSeries([&](CKVBuffer& b) { return __bDeserialiseEtiquettes(b, dwVersion); });
        bContenuCharge = 1;
    }
    if (!bArret) {
        if (dwVersion >= 1007) nReserve = Lit();
        bAnimation = dwVersion >= 1017 ? Lit() : bMigre;
        bAvecMire = dwVersion >= 1018 ? Lit() : bMigre;
        bAvecMireMultiple = dwVersion >= 1019 ? Lit() : bMigre;

        if (dwVersion <= 1019) {
            if (stDivers.bPhong == 0) stDivers.bEtiquettesSecteurExterieures = 1;
            if (nTypeGraphe == 24) stDivers.bDegrade = 0;
        }
        if (dwVersion <= 1021) {
            stDivers.nNbNiveauEchelleTemporelle = 1;
            stDivers.nNiveauEchelleTemporelleAssocie = 6;
            bMasquesParDefaut = true;
        }
        if (dwVersion <= 1022) stDivers.nMenu = 2;
    }

    if (bAvecTaille) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nPosTaille), nTaille);

    for (int i = 0; i < kvgraphe::NB_TEXTES; ++i) m_tabTexte[i] = tabTexte[i];
    if (bMasquesParDefaut) _InitMasqueEchelleTemporelleDefaut();
    *m_pstAxes = stAxes;
    *m_pstDivers = stDivers;
    *m_pst3D = st3D;
    m_nTypeGraphe = nTypeGraphe;
    m_nProfondeur = nProfondeur;
    std::memcpy(m_tabComplement, tabComplement, sizeof tabComplement);
    if (oSeries) {
        // The record's series replace the control's, live ones included.
        __LibereSeries();
        oSeries->Garde();
    }
    m_bContenuCharge = bContenuCharge;
    m_nValeurEnregistree = nReserve;
    m_bAnimation = bAnimation;
    m_bAvecMire = bAvecMire;
    m_bAvecMireMultiple = bAvecMireMultiple;
}
