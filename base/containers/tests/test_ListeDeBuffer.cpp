// The linked list with a cursor: a seeded random run against a vector and a
// cursor index (checking both link directions after every step), the choice
// of where indexed access starts walking, cursor copies and the extraction
// of a run of nodes.
#include "base/containers/ListeDeBuffer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

int nVal(const void* p) { return *static_cast<const int*>(p); }

// The list's content walked forwards, checked against a backward walk.
std::vector<int> Contenu(const CListeDeBuffer& l) {
    std::vector<int> v;
    for (auto* p = l.pclGetPremier(); p; p = p->pSuivant) v.push_back(nVal(CListeDeBuffer::pGetElem(p)));
    std::vector<int> w;
    for (auto* p = l.pclGetDernier(); p; p = p->pPrecedent) w.insert(w.begin(), nVal(CListeDeBuffer::pGetElem(p)));
    EXPECT_EQ(v, w) << "forward and backward links disagree";
    return v;
}

void Remplit(CListeDeBuffer& l, int n) {
    for (int i = 0; i < n; ++i) l.Ajoute(&i, false);
}

}  // namespace

TEST(ListeDeBuffer, RandomRunAgainstVector) {
    for (uint32_t nGraine : {7u, 8u, 9u}) {
        std::mt19937 alea(nGraine);
        auto hasard = [&](int n) { return static_cast<int>(alea() % static_cast<uint32_t>(n)); };
        CListeDeBuffer l(sizeof(int));
        std::vector<int> v;
        int c = -1;  // cursor index: on a node when 0 <= c < size
        int nSuivant = 0;
        for (int nEtape = 0; nEtape < 4000; ++nEtape) {
            const int n = static_cast<int>(v.size());
            const bool bSur = c >= 0 && c < n;
            switch (hasard(9)) {
                case 0:
                case 1: {
                    const int x = nSuivant++;
                    const bool bAvant = hasard(2) == 1;
                    EXPECT_EQ(nVal(l.Ajoute(&x, bAvant)), x);
                    if (n == 0) {
                        c = 0;
                    } else if (bSur) {
                        if (!bAvant) ++c;
                    } else {
                        c = c < 0 ? 0 : n;  // off the list: at the start or at the end
                    }
                    v.insert(v.begin() + c, x);
                    break;
                }
                case 2: {
                    auto* p = l.VaSuivant();
                    if (bSur)
                        ++c;
                    else if (c < 0 && n > 0)
                        c = 0;
                    EXPECT_EQ(p, l.pclGetCourant());
                    break;
                }
                case 3:
                    l.VaPrecedent();
                    if (bSur)
                        --c;
                    else if (c >= n && n > 0)
                        c = n - 1;
                    break;
                case 4: {
                    void* p = l.pVaSuivant();
                    EXPECT_EQ(p != nullptr, bSur && c + 1 < n);
                    if (p) ++c;
                    break;
                }
                case 5: {
                    void* p = l.pVaPrecedent();
                    EXPECT_EQ(p != nullptr, bSur && c > 0);
                    if (p) --c;
                    break;
                }
                case 6: {
                    const int i = hasard(n + 2) - 1;
                    void* p = l.pVaSurNumero(i);
                    if (i >= 0 && i < n) {
                        ASSERT_NE(p, nullptr);
                        EXPECT_EQ(nVal(p), v[i]);
                        c = i;
                    } else {
                        EXPECT_EQ(p, nullptr);
                    }
                    break;
                }
                case 7:
                    if (bSur) {
                        v.erase(v.begin() + c);
                        if (c > 0)
                            --c;
                        else if (v.empty())
                            c = -1;
                    }
                    EXPECT_EQ(l.SupprimeCourant(), static_cast<int>(v.size()));
                    break;
                case 8:
                    if (hasard(20) == 0) {
                        EXPECT_EQ(l.SupprimeTout(), n);
                        v.clear();
                        c = -1;
                    }
                    break;
            }
            ASSERT_EQ(l.nGetNbElement(), static_cast<int>(v.size())) << nEtape;
            ASSERT_EQ(l.nGetIndiceCourant(), c) << nEtape;
            if (c >= 0 && c < static_cast<int>(v.size()))
                ASSERT_EQ(nVal(l.pCourant()), v[c]) << nEtape;
            else
                ASSERT_EQ(l.pCourant(), nullptr) << nEtape;
            ASSERT_EQ(Contenu(l), v) << nEtape;
        }
    }
}

TEST(ListeDeBuffer, WhereIndexedAccessStartsWalking) {
    using L = CListeDeBuffer;
    struct Cas {
        int i, n, nCourant;
        bool bSur;
        L::EDepartParcours eAttendu;
    } cas[] = {
        {7, 10, 8, true, L::eDEPART_COURANT},  // one step back from the cursor
        {1, 10, 8, true, L::eDEPART_DEBUT},
        {8, 10, 0, true, L::eDEPART_FIN},
        {5, 10, 2, true, L::eDEPART_COURANT},
        {2, 10, 4, true, L::eDEPART_DEBUT},    // ties go to the start
        {6, 10, 9, true, L::eDEPART_FIN},      // and then to the end
        {3, 10, 10, false, L::eDEPART_DEBUT},  // cursor off the list
        {7, 10, -1, false, L::eDEPART_FIN},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(L::s_eDepartParcours(c.i, c.n, c.nCourant, c.bSur), c.eAttendu) << c.i << "/" << c.nCourant;
}

TEST(ListeDeBuffer, CursorEdges) {
    CListeDeBuffer l(sizeof(int));
    EXPECT_EQ(l.nGetIndiceCourant(), -1);
    EXPECT_EQ(l.pCourant(), nullptr);
    EXPECT_EQ(l.SupprimeCourant(), 0);
    int x = 5;
    l.Ajoute(&x, true);
    EXPECT_EQ(l.nGetIndiceCourant(), 0);
    EXPECT_EQ(l.SupprimeCourant(), 0);  // the only node
    EXPECT_EQ(l.nGetIndiceCourant(), -1);
    EXPECT_EQ(l.pclGetPremier(), nullptr);
    EXPECT_EQ(l.pclGetDernier(), nullptr);

    // Walking past the end and back.
    Remplit(l, 3);
    l.pVaSurNumero(2);
    EXPECT_EQ(l.VaSuivant(), nullptr);
    EXPECT_EQ(l.nGetIndiceCourant(), 3);
    EXPECT_EQ(l.VaSuivant(), nullptr);  // stays past the end
    EXPECT_EQ(l.nGetIndiceCourant(), 3);
    l.VaPrecedent();
    EXPECT_EQ(nVal(l.pCourant()), 2);
    EXPECT_EQ(l.pGetElem(nullptr), nullptr);
}

TEST(ListeDeBuffer, CursorCopyWalksWithoutMovingTheSource) {
    CListeDeBuffer l(sizeof(int));
    Remplit(l, 5);
    l.pVaSurNumero(1);
    {
        CListeDeBuffer c(sizeof(int));
        ASSERT_TRUE(c.CopieCurseur(l));
        EXPECT_TRUE(c.bEstCopieCurseur());
        EXPECT_FALSE(c.CopieCurseur(l));  // not empty any more
        EXPECT_EQ(nVal(c.pVaSurNumero(4)), 4);
        int x = 9;
        EXPECT_EQ(c.Ajoute(&x, false), nullptr);   // a copy cannot add
        EXPECT_EQ(c.SupprimeCourant(), 5);         // nor remove
    }  // and frees nothing
    EXPECT_EQ(l.nGetIndiceCourant(), 1);
    EXPECT_EQ(Contenu(l), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(ListeDeBuffer, ExtraitListe) {
    struct Cas {
        int nDe, nA;        // cursor indexes of the two copies (10 = past the end)
        int nCourantSource;
        std::vector<int> extrait, reste;
        int nCourantApres;  // source's cursor index afterwards
    } cas[] = {
        {3, 7, 5, {3, 4, 5, 6}, {0, 1, 2, 7, 8, 9}, 3},   // cursor in the run: the node after it
        {3, 7, 8, {3, 4, 5, 6}, {0, 1, 2, 7, 8, 9}, 4},   // after the run: shifted down
        {3, 7, 1, {3, 4, 5, 6}, {0, 1, 2, 7, 8, 9}, 1},   // before: unchanged
        {6, 10, 7, {6, 7, 8, 9}, {0, 1, 2, 3, 4, 5}, 6},  // to the end: cursor past the end
        {0, 10, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, -1},
    };
    for (const Cas& c : cas) {
        CListeDeBuffer source(sizeof(int)), de(sizeof(int)), a(sizeof(int)), cible(sizeof(int));
        Remplit(source, 10);
        de.CopieCurseur(source);
        a.CopieCurseur(source);
        de.pVaSurNumero(c.nDe);
        if (c.nA < 10)
            a.pVaSurNumero(c.nA);
        else
            a.VaSuivant();  // from the last node: past the end
        source.pVaSurNumero(c.nCourantSource);
        ASSERT_TRUE(cible.ExtraitListe(source, de, a)) << c.nDe;
        EXPECT_EQ(Contenu(cible), c.extrait);
        EXPECT_EQ(cible.nGetNbElement(), static_cast<int>(c.extrait.size()));
        EXPECT_EQ(nVal(cible.pCourant()), c.extrait[0]);
        EXPECT_EQ(cible.nGetIndiceCourant(), 0);
        EXPECT_EQ(Contenu(source), c.reste);
        EXPECT_EQ(source.nGetNbElement(), static_cast<int>(c.reste.size()));
        EXPECT_EQ(source.nGetIndiceCourant(), c.nCourantApres) << c.nDe;
        // Both copies stand on the node after the run, in step with source.
        for (CListeDeBuffer* p : {&de, &a}) {
            EXPECT_EQ(p->nGetNbElement(), source.nGetNbElement());
            EXPECT_EQ(p->pclGetPremier(), source.pclGetPremier());
            if (c.nA < 10) {
                EXPECT_EQ(nVal(p->pCourant()), c.nA);
                EXPECT_EQ(p->nGetIndiceCourant(), c.nDe);
            } else {
                EXPECT_EQ(p->pCourant(), nullptr);
            }
        }
        // The source still walks correctly by index.
        for (int i = 0; i < static_cast<int>(c.reste.size()); ++i) EXPECT_EQ(nVal(source.pVaSurNumero(i)), c.reste[i]);
    }

    // Refusals: nothing moves.
    CListeDeBuffer source(sizeof(int)), de(sizeof(int)), a(sizeof(int)), cible(sizeof(int));
    Remplit(source, 5);
    de.CopieCurseur(source);
    a.CopieCurseur(source);
    de.pVaSurNumero(3);
    a.pVaSurNumero(1);
    EXPECT_FALSE(cible.ExtraitListe(source, de, a));  // the end lies before the start
    a.pVaSurNumero(3);
    EXPECT_FALSE(cible.ExtraitListe(source, de, a));  // equal cursors
    a.pVaSurNumero(4);
    EXPECT_FALSE(cible.ExtraitListe(source, source, a));  // not a cursor copy
    int x = 1;
    cible.Ajoute(&x, false);
    EXPECT_FALSE(cible.ExtraitListe(source, de, a));  // the target is not empty
    EXPECT_EQ(Contenu(source), (std::vector<int>{0, 1, 2, 3, 4}));
}
