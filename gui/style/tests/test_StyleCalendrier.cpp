// The calendar style: a few defaults the calendar view relies on, the
// record written and read back, older records (13101, 13104, 13105)
// assembled by hand from the parts' own writers, inside and outside
// migration, and the readers that drop the agenda, planning and Gantt
// records: each consumes exactly its record and refuses a size past the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/style/StyleCalendrier.h"

// A named namespace: the test sources are compiled in unity batches.
namespace essai_style_calendrier {

using E = CStyleCalendrier;

uint32_t nFond(const CCadre& c) { return c.clGetCouleurFond().nGetValeur(); }
uint32_t nSurcharge(const CCadreLibelleAvecSurcharge& c) { return c.nGetSurcharge() & ~uint32_t(SURCHARGE_DERIVEES); }

TEST(StyleCalendrier, Defauts) {
    CStyleCalendrier s;
    EXPECT_EQ(s.clGetCadreLibelle().eGetStyle(), CADRE_LIGNE);
    EXPECT_EQ(nFond(s.clGetCadreLibelle()), 0xF0F0F0u);
    EXPECT_EQ(s.clGetCadreJour(E::CADRE_JOUR).eGetStyle(), CADRE_LIGNE);
    EXPECT_EQ(nFond(s.clGetCadreJour(E::CADRE_LIGNE_PAIRE)), CCouleur(0xC8D0D4).clPlusClair().nGetValeur());
    EXPECT_TRUE(s.clGetCadreJour(E::CADRE_HORS_BORNE).clGetLibelle().clGetPolice().bEstItalique());
    EXPECT_EQ(nSurcharge(s.clGetCadreJour(E::CADRE_HORS_BORNE)), 4u);
    EXPECT_EQ(nSurcharge(s.clGetCadreJour(E::CADRE_BOUTON_AUJOURDHUI)), 0x380u);
    EXPECT_EQ(nSurcharge(s.clGetCadreJour(E::CADRE_NOM_JOUR)), 0x300u);
    CCouleur a, b;
    s.clGetCadreJour(E::CADRE_AUJOURDHUI).GetCouleurs(&a, &b, nullptr);
    EXPECT_EQ(a.nGetValeur(), CCouleur::Rouge.nGetValeur());
    EXPECT_EQ(b.nGetValeur(), CCouleur::Rouge.nGetValeur());
    EXPECT_EQ(s.clGetCadreJour(E::CADRE_SELECTION).eGetPosLibelle(), POSLIB_INTERIEUR);
    EXPECT_EQ(s.clGetCadreJour(E::CADRE_TITRE).eGetPosLibelle(), POSLIB_EXTERIEUR);
    EXPECT_EQ(s.clGetCadreBoutonParcourt().clGetLibelle().eGetHAlign(), HALIGN_CENTRE);
    EXPECT_EQ(s.clGetStyleImageBouton().eGetMode(), 2);
    EXPECT_EQ(s.clGetStyleImageFond().eGetMode(), 6);
    // The row, weekend and holiday layers impose no text colour.
    for (E::ECadreJour e : {E::CADRE_LIGNE_IMPAIRE, E::CADRE_LIGNE_PAIRE, E::CADRE_SAMEDI, E::CADRE_DIMANCHE, E::CADRE_FERIE}) {
        SCOPED_TRACE(e);
        EXPECT_EQ(s.clGetCadreJour(e).clGetLibelle().clGetCouleur().nGetValeur(), CCouleur::Transparent.nGetValeur());
    }
    EXPECT_EQ(s.clGetCadreJour(E::CADRE_JOUR).clGetLibelle().clGetCouleur().nGetValeur(), 0u);
    EXPECT_EQ(s.clGetCadreJour(E::CADRE_HORS_BORNE).clGetLibelle().clGetCouleur().nGetValeur(), CCouleur::Gris.nGetValeur());
}

// Every frame gets its own background (0x100 + index; 0x200 the
// navigation button) and text colour.
void Marque(CStyleCalendrier& s, uint32_t nBase) {
    for (int i = 0; i < E::NB_CADRE_JOUR; ++i) {
        s.clGetCadreJour(E::ECadreJour(i)).SetCouleurFond(CCouleur(nBase + 0x100 + i));
        s.clGetCadreJour(E::ECadreJour(i)).clGetLibelle().SetCouleur(CCouleur(nBase + 0x300 + i));
    }
    s.clGetCadreBoutonParcourt().SetCouleurFond(CCouleur(nBase + 0x200));
}

TEST(StyleCalendrier, EcritureEtRelecture) {
    CStyleCalendrier s;
    Marque(s, 0x10000);
    s.clGetCadreJour(E::CADRE_NOM_JOUR).SetSurchargeEnBloc(0);  // not forced back from 13107 on
    s.clGetCadreJour(E::CADRE_FERIE).SetSurchargeEnBloc(0x12);
    s.SetImageSuivant(L"suivant.png");
    s.SetImagePrecedent(L"précédent.png");
    CKVBuffer b;
    s.Serialize(b);
    b << 0x5E5E5E5Eu;
    b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CStyleCalendrier r;
    r.DeSerialize(b);
    EXPECT_EQ(b.nGetRemaining(), 4u);
    for (int i = 0; i < E::NB_CADRE_JOUR; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(nFond(r.clGetCadreJour(E::ECadreJour(i))), 0x10100u + i);
        EXPECT_EQ(r.clGetCadreJour(E::ECadreJour(i)).clGetLibelle().clGetCouleur().nGetValeur(), 0x10300u + i);
        EXPECT_EQ(nSurcharge(r.clGetCadreJour(E::ECadreJour(i))), nSurcharge(s.clGetCadreJour(E::ECadreJour(i))));
    }
    EXPECT_EQ(nFond(r.clGetCadreBoutonParcourt()), 0x10200u);
    EXPECT_STREQ(r.pszGetImageSuivant(), L"suivant.png");
    EXPECT_STREQ(r.pszGetImagePrecedent(), L"précédent.png");

    // The copy takes the frames and the image names, not the base style.
    CStyleCalendrier c;
    s.clGetCadreLibelle().SetCouleurFond(CCouleur(0x777777));
    c.CopieFrom(s);
    EXPECT_EQ(nFond(c.clGetCadreJour(E::CADRE_TITRE)), 0x10100u + E::CADRE_TITRE);
    EXPECT_EQ(nFond(c.clGetCadreBoutonParcourt()), 0x10200u);
    EXPECT_STREQ(c.pszGetImagePrecedent(), L"précédent.png");
    EXPECT_EQ(nFond(c.clGetCadreLibelle()), 0xF0F0F0u);
}

// An older record assembled from the parts' own writers: the nine day
// frames and the navigation frame from a, the old title, weekday and Today
// parts from b, the newer fields (by version) from c.
std::vector<uint8_t> Ancien(uint32_t nVersion, const CStyleCalendrier& a, const CStyleCalendrier& b,
                            const CStyleCalendrier& c) {
    CKVBuffer t;
    t << static_cast<const CStyle&>(a) << nVersion;
    const size_t nDebutTaille = t.nGetOffset();
    t << 0u;
    for (E::ECadreJour e : {E::CADRE_JOUR, E::CADRE_SELECTION, E::CADRE_AUJOURDHUI, E::CADRE_SAMEDI, E::CADRE_DIMANCHE,
                            E::CADRE_HORS_BORNE, E::CADRE_AUTRE_MOIS, E::CADRE_LIGNE_IMPAIRE, E::CADRE_LIGNE_PAIRE})
        t << a.clGetCadreJour(e);
    t << b.clGetCadreJour(E::CADRE_TITRE).clGetLibelle();
    t << static_cast<const CCadreLibelle&>(b.clGetCadreJour(E::CADRE_NOM_JOUR));
    t << a.clGetCadreBoutonParcourt();
    t << static_cast<const CCadreLibelle&>(b.clGetCadreJour(E::CADRE_BOUTON_AUJOURDHUI));
    if (nVersion > 13101) t << c.clGetCadreJour(E::CADRE_FERIE);
    if (nVersion > 13102) t << CTString(L"s.png") << CTString(L"p.png");
    if (nVersion > 13103) t << 0u << 0xFBADC0DEu;
    if (nVersion > 13104)
        t << c.clGetCadreJour(E::CADRE_BOUTON_AUJOURDHUI) << c.clGetCadreJour(E::CADRE_NOM_JOUR)
          << c.clGetCadreJour(E::CADRE_TITRE);
    t.SetNombreElement(nDebutTaille, static_cast<uint32_t>(t.nGetOffset() - nDebutTaille));
    t << 0x5E5E5E5Eu;
    return {t.pbyGetData(), t.pbyGetData() + t.nGetSize()};
}

bool g_bMigre = false;

TEST(StyleCalendrier, EnregistrementsAnciens) {
    CStyleCalendrier a, b, c;
    Marque(a, 0xA0000);
    Marque(b, 0xB0000);
    Marque(c, 0xC0000);
    c.clGetCadreJour(E::CADRE_NOM_JOUR).SetSurchargeEnBloc(0);  // forced back up to 13106
    const CStyleCalendrier d;  // the defaults
    struct Cas {
        uint32_t nVersion;
        bool bMigre;
        // Where the title's text colour, frames 11 and 12 and the holiday frame come from.
        const CStyleCalendrier* pclTitre;
        const CStyleCalendrier* pclAnciens;
        const CStyleCalendrier* pclFerie;
    };
    const Cas cas[] = {
        {13101, false, &b, &b, &d},  // holiday frame kept as it was
        {13104, false, &b, &b, &c},
        {13104, true, &d, &d, &c},   // migrating: the old parts are dropped
        {13105, false, &c, &c, &c},  // old parts, then the full frames over them
        {13106, false, &c, &c, &c},  // no longer old parts
    };
    const CStyleCalendrier::PFN_MODE_MIGRE pfnAvant = CStyleCalendrier::s_pfnGetModeMigreVersNouveau();
    CStyleCalendrier::s_SetModeMigreVersNouveau([] { return g_bMigre; });
    for (const Cas& k : cas) {
        SCOPED_TRACE(std::to_string(k.nVersion) + (k.bMigre ? " migrating" : ""));
        g_bMigre = k.bMigre;
        const std::vector<uint8_t> v = Ancien(k.nVersion, a, b, c);
        CKVBuffer t;
        t.SetAll(v.data(), v.size());
        CStyleCalendrier r;
        r.DeSerialize(t);
        EXPECT_EQ(t.nGetRemaining(), 4u);
        EXPECT_EQ(nFond(r.clGetCadreJour(E::CADRE_SELECTION)), 0xA0100u + E::CADRE_SELECTION);
        EXPECT_EQ(nFond(r.clGetCadreBoutonParcourt()), 0xA0200u);
        EXPECT_EQ(r.clGetCadreJour(E::CADRE_TITRE).clGetLibelle().clGetCouleur().nGetValeur(),
                  k.pclTitre->clGetCadreJour(E::CADRE_TITRE).clGetLibelle().clGetCouleur().nGetValeur());
        for (E::ECadreJour e : {E::CADRE_NOM_JOUR, E::CADRE_BOUTON_AUJOURDHUI})
            EXPECT_EQ(nFond(r.clGetCadreJour(e)), nFond(k.pclAnciens->clGetCadreJour(e))) << e;
        EXPECT_EQ(nFond(r.clGetCadreJour(E::CADRE_FERIE)), nFond(k.pclFerie->clGetCadreJour(E::CADRE_FERIE)));
        EXPECT_STREQ(r.pszGetImageSuivant(), k.nVersion > 13102 ? L"s.png" : L"");
        // Up to 13106 the weekday names impose both alignments.
        EXPECT_EQ(nSurcharge(r.clGetCadreJour(E::CADRE_NOM_JOUR)) & 0x300u, 0x300u);
    }
    g_bMigre = false;
    CStyleCalendrier::s_SetModeMigreVersNouveau(pfnAvant);
}

// ---------------------------------------------------------------------------
// Records of absent control kinds

using PFN_LECTEUR = void (*)(CKVBuffer&);

// A calendar record, then nQueues tails (u32 ignored, u32 size, the bytes
// the size covers beyond itself), then a sentinel; nTailleDerniere replaces
// the last tail's size.
std::vector<uint8_t> DansLeVide(int nQueues, int64_t nTailleDerniere = -1) {
    CKVBuffer t;
    {
        CStyleCalendrier s;
        s.Serialize(t);
    }
    for (int i = 1; i <= nQueues; ++i) {
        const uint32_t nTaille = i == nQueues && nTailleDerniere >= 0 ? uint32_t(nTailleDerniere) : 4u + 4u * i;
        t << 0xDDDDDDDDu << nTaille;
        for (int j = 0; j < i; ++j) t << 0xEEEEEEEEu;  // what the size covers
    }
    t << 0x5E5E5E5Eu;
    return {t.pbyGetData(), t.pbyGetData() + t.nGetSize()};
}

TEST(StyleCalendrier, EnregistrementsDansLeVide) {
    struct Cas {
        const char* psz;
        PFN_LECTEUR pfn;
        int nQueues;
    };
    const Cas cas[] = {
        {"agenda", &_DeSerializeStyleAgendaDansLeVide, 1},
        {"planning", &_DeSerializeStylePlanningDansLeVide, 2},
        {"gantt", &DeSerializeStlyeGanttDansLeVide, 3},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        for (int64_t nTaille : {int64_t(-1), int64_t(1000), int64_t(2)}) {
            SCOPED_TRACE(nTaille);
            const std::vector<uint8_t> v = DansLeVide(c.nQueues, nTaille);
            CKVBuffer t;
            t.SetAll(v.data(), v.size());
            unsigned nErreur = 0;
            try {
                c.pfn(t);
            } catch (const CXError& e) {
                nErreur = e.nGetUserErrorCode();
            }
            // Exactly its record; a size past the end or inside itself: 10011 at the end.
            EXPECT_EQ(nErreur, nTaille < 0 ? 0u : 10011u);
            EXPECT_EQ(t.nGetRemaining(), nTaille < 0 ? 4u : 0u);
        }
    }
    // A record cut inside the calendar part.
    std::vector<uint8_t> v = DansLeVide(1);
    v.resize(v.size() / 2);
    CKVBuffer t;
    t.SetAll(v.data(), v.size());
    unsigned nErreur = 0;
    try {
        _DeSerializeStyleAgendaDansLeVide(t);
    } catch (const CXError& e) {
        nErreur = e.nGetUserErrorCode();
    }
    EXPECT_EQ(nErreur, 10011u);
    EXPECT_EQ(t.nGetRemaining(), 0u);
}

}  // namespace essai_style_calendrier
