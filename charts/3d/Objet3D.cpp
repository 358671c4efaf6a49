/*
 * Builds, owns and hands out the vertices and render elements of 3D objects. A shape's
 * vCalculeGeometrie first calls NettoieObjet, then the _Ajoute methods, which append to
 * m_tabElemRendu; facets also obtain their vertices from __pclAjouteSommet, while the other
 * elements keep their own ends. A composite forwards transforms and rebuilds to its sub-objects
 * and presents their elements after its own as one numbered list.
 */
#include "charts/3d/Objet3D.h"

#include <algorithm>
#include <cmath>

#include "charts/3d/Facette.h"

// ---- Shared vertices ----

int CTHashTableSommet::nCherche(const std::vector<CSommet*>& tabSommet, const CSommet& cle) const {
    // Different positions can share a hash, so each candidate's position is compared as well. Two
    // positions that are nearly equal but hash differently are not matched.
    auto [a, b] = m_map.equal_range(cle.m_clPosition.nGetHash());
    for (auto it = a; it != b; ++it) {
        const int n = it->second;
        if (n >= 0 && n < static_cast<int>(tabSommet.size()) && tabSommet[n]->m_clPosition == cle.m_clPosition)
            return n;
    }
    return -1;
}

// ---- CObjet3D ----

CObjet3D::CObjet3D() {
    SetIdentite();
    // This merely avoids early regrowth. Facets hold CSommet pointers, not places in the vector,
    // so they stay valid when it grows.
    m_tabSommet.reserve(1021);
    m_tabElemRendu.reserve(1021);
}

CObjet3D::~CObjet3D() { NettoieObjet(); }

// A null pMatrice means that the element has no transform of its own; a composite then supplies
// the matrix of the object.
CBaseRendu3D* CObjet3D::vpclGetElemRendu(int i, const CMatrice*& pMatrice) {
    pMatrice = nullptr;
    if (i < 0 || i >= static_cast<int>(m_tabElemRendu.size())) return nullptr;
    return m_tabElemRendu[i];
}

// The index table and the hash hold positions in m_tabSommet, so they must be emptied with it, or
// the next build would look up vertices that are gone. Pointers obtained earlier from pclGetSommet
// or vpclGetElemRendu dangle after this call. The object's matrix is kept.
void CObjet3D::NettoieObjet() {
    for (CBaseRendu3D* p : m_tabElemRendu) delete p;
    for (CSommet* p : m_tabSommet) delete p;
    m_tabElemRendu.clear();
    m_tabSommet.clear();
    m_tabIndice.clear();
    m_clHashSommet.Vide();
}

void CObjet3D::__AjouteIndice(int nIndice, int nSommet) {
    if (nIndice < 0) return;
    // Gaps are filled with -1, meaning not yet known: storing index 3 for vertex 0 in an empty
    // table gives -1, -1, -1, 0.
    if (nIndice >= static_cast<int>(m_tabIndice.size())) m_tabIndice.resize(size_t(nIndice) + 1, -1);
    m_tabIndice[nIndice] = nSommet;
}

CSommet* CObjet3D::__pclAjouteSommet(const CSommet& v, int nIndice) {
    // A known index wins without a look at v, so within one build an index must stand for the same
    // vertex throughout.
    if (nIndice >= 0 && nIndice < static_cast<int>(m_tabIndice.size()) && m_tabIndice[nIndice] != -1)
        return m_tabSommet[m_tabIndice[nIndice]];
    const int nTrouve = m_clHashSommet.nCherche(m_tabSommet, v);
    if (nTrouve >= 0) {
        // Recording the match lets two indices name one vertex: if 5 and 9 are given the same
        // position, both lead to the vertex created for 5.
        if (nIndice >= 0) __AjouteIndice(nIndice, nTrouve);
        return m_tabSommet[nTrouve];
    }
    CSommet* p = new CSommet(v);
    const int n = static_cast<int>(m_tabSommet.size());
    m_tabSommet.push_back(p);
    // A vertex without an index stays out of the hash, so later calls cannot find it and it
    // remains private to its facet.
    if (nIndice >= 0) {
        __AjouteIndice(nIndice, n);
        m_clHashSommet.Ajoute(*p, n);
    }
    return p;
}

void CObjet3D::_AjouteFacette(CCouleur clCouleur, uint8_t nOpacite, const CSommet& a, const CSommet& b,
                              const CSommet& c, int ia, int ib, int ic, CBaseRendu3D::ETypeCalculZMonde eTypeZ) {
    CFacette* f = new CFacette;
    f->m_pclSommet0 = __pclAjouteSommet(a, ia);
    f->m_pclSommet1 = __pclAjouteSommet(b, ib);
    f->m_pclSommet2 = __pclAjouteSommet(c, ic);
    f->m_clCouleurFacette = clCouleur;
    f->m_nOpaciteFacette = nOpacite;
    f->m_eTypeCalculZMonde = eTypeZ;
    // The normal needs the three vertices in place, and this call also adds it to them; a shared
    // vertex thus gathers the normals of its facets.
    f->CalculeNormale();
    m_tabElemRendu.push_back(f);
}

// nFin is exclusive and both bounds are clamped to the table: from 0 to 5, the facets start at k =
// 0, 1 and 2. With bIndices, neighbouring facets share vertices through their places in tab, so
// two different tables must not both be indexed in one build.
void CObjet3D::_AjouteTriangleStrip(const std::vector<CSommet>& tab, CCouleur clCouleur, uint8_t nOpacite,
                                    int nDebut, int nFin, int bIndices) {
    if (nDebut < 0) nDebut = 0;
    if (nFin > static_cast<int>(tab.size())) nFin = static_cast<int>(tab.size());
    for (int k = nDebut; k + 2 < nFin; ++k) {
        if (bIndices)
            _AjouteFacette(clCouleur, nOpacite, tab[k], tab[k + 1], tab[k + 2], k, k + 1, k + 2,
                           CBaseRendu3D::ZMONDE_2);
        else
            _AjouteFacette(clCouleur, nOpacite, tab[k], tab[k + 1], tab[k + 2], -1, -1, -1, CBaseRendu3D::ZMONDE_2);
    }
}

void CObjet3D::_AjouteTrait(const CSommet& a, const CSommet& b, CCouleur clCouleur, uint8_t nOpacite, int nPriorite,
                            double dZ, int nEpaisseur, CBaseRendu3D::ETypeCalculZMonde eTypeZ, int eTypeStylo) {
    CTrait3D* t = new CTrait3D;
    t->m_clDebut = a;
    t->m_clFin = b;
    t->m_clCouleur = clCouleur;
    t->m_nPriorite = nPriorite;
    t->m_nEpaisseur = nEpaisseur;
    t->m_nOpacite = nOpacite;
    t->m_eTypeStylo = eTypeStylo;
    // -1 stands for no preset depth, which is what the callers here pass.
    if (dZ != -1) t->SetZMonde(dZ);
    t->m_eTypeCalculZMonde = eTypeZ;
    m_tabElemRendu.push_back(t);
}

void CObjet3D::_AjoutePointSimple(const CSommet& v, CCouleur clCouleur, uint8_t nOpacite, int eTypePoint,
                                  int nTaille) {
    CRenduPointSimple* p = new CRenduPointSimple;
    p->SetSommet(v, eTypePoint, nTaille);
    p->m_clCouleur = clCouleur;
    p->m_nOpacite = nOpacite;
    m_tabElemRendu.push_back(p);
}

void CObjet3D::_AjouteArc(const std::vector<CPoint3D>& tabPoints, CCouleur clCouleur, uint8_t nOpacite) {
    // Writing i + 1 < size() rather than i < size() - 1 matters for an empty list, where the
    // unsigned subtraction would wrap round.
    for (size_t i = 0; i + 1 < tabPoints.size(); ++i)
        _AjouteTrait(CSommet(tabPoints[i]), CSommet(tabPoints[i + 1]), clCouleur, nOpacite, 1, -1, 2,
                     CBaseRendu3D::ZMONDE_0, 0);
}

// The whole contour is a single render element, unlike an arc, which becomes one line per segment.
void CObjet3D::_AjouteContour(const std::vector<CPoint3D>& tabPoints, CCouleur clCouleur, uint8_t nOpacite) {
    CContour3D* c = new CContour3D;
    for (const CPoint3D& p : tabPoints) c->AjouteSommet(CSommet(p));
    c->m_clCouleur = clCouleur;
    c->m_nOpacite = nOpacite;
    m_tabElemRendu.push_back(c);
}

// Both lines live inside the proxy, so the list gains one element, not two. The first runs from a1
// to a2, the second from b1 to b2.
void CObjet3D::__AjouteProxyTrait(const CSommet& clReference, CProxyTrait3D::EAlgoDessin eAlgo, const CSommet& a1,
                                  const CSommet& a2, const CSommet& b1, const CSommet& b2, CCouleur clCouleur,
                                  uint8_t nOpacite, int nPriorite) {
    CProxyTrait3D* p = new CProxyTrait3D;
    CTrait3D* at[2] = {&p->m_clTraitA, &p->m_clTraitB};
    const CSommet* av[4] = {&a1, &a2, &b1, &b2};
    for (int i = 0; i < 2; ++i) {
        at[i]->m_clDebut = *av[2 * i];
        at[i]->m_clFin = *av[2 * i + 1];
        at[i]->m_clCouleur = clCouleur;
        at[i]->m_nOpacite = nOpacite;
        at[i]->m_nPriorite = nPriorite;
    }
    p->m_clReference = clReference;
    p->m_eAlgoDessin = eAlgo;
    m_tabElemRendu.push_back(p);
}

void CObjet3D::_AjouteArcsContour(const CSommet& clReference, CProxyTrait3D::EAlgoDessin eAlgo,
                                  const std::vector<CPoint3D>& tabArc1, const std::vector<CPoint3D>& tabArc2,
                                  CCouleur clCouleur, uint8_t nOpacite) {
    // The callers build both arcs with the same angles; a shorter second arc
    // bounds the pairs rather than being read past its end.
    const size_t n = std::min(tabArc1.size(), tabArc2.size());
    // Arcs of 5 and 4 points give 3 proxies; an empty or one-point arc gives none.
    for (size_t k = 0; k + 1 < n; ++k)
        __AjouteProxyTrait(clReference, eAlgo, CSommet(tabArc1[k]), CSommet(tabArc1[k + 1]), CSommet(tabArc2[k]),
                           CSommet(tabArc2[k + 1]), clCouleur, nOpacite, 1);
}

// ---- Composite ----

void CObjetComposite3D::AjouteSousObjet(IObjet3D* piObjet) {
    if (!piObjet) return;
    m_tabSousObjet.push_back(piObjet);
    // Later transforms are forwarded as they happen, so this brings a newcomer up to date with the
    // earlier ones. The object must outlive its stay in the list, and adding it twice would
    // transform it twice.
    piObjet->vComposeTransforme(clGetMatriceObjet());
}

// The sub-objects keep the transforms already composed onto them, and the composite's own render
// elements stay.
void CObjetComposite3D::SupprimeTout() {
    SetIdentite();
    m_tabSousObjet.clear();
}

IObjet3D* CObjetComposite3D::piGetSousObjetAt(long i) const {
    if (m_tabSousObjet.empty()) return nullptr;
    // A negative index also gives the first sub-object.
    if (i < 0 || i >= static_cast<long>(m_tabSousObjet.size())) return m_tabSousObjet[0];
    return m_tabSousObjet[size_t(i)];
}

void CObjetComposite3D::vCalculeGeometrie() {
    for (IObjet3D* p : m_tabSousObjet) p->vCalculeGeometrie();
}

// The numbering runs through the composite's own elements, then each sub-object's in order of
// addition; vpclGetElemRendu must walk them the same way.
int CObjetComposite3D::vnGetNbElemRendu() const {
    int n = CObjet3D::vnGetNbElemRendu();
    for (IObjet3D* p : m_tabSousObjet) n += p->vnGetNbElemRendu();
    return n;
}

CBaseRendu3D* CObjetComposite3D::vpclGetElemRendu(int i, const CMatrice*& pMatrice) {
    pMatrice = nullptr;
    const int nPropres = CObjet3D::vnGetNbElemRendu();
    if (i < 0) return nullptr;
    if (i < nPropres) return m_tabElemRendu[i];
    int c = nPropres;
    for (IObjet3D* p : m_tabSousObjet) {
        const int n = p->vnGetNbElemRendu();
        // c is the number of the sub-object's first element. With 2 own elements and sub-objects
        // of 3 and 4, element 6 is past 2 + 3, so it is element 1 of the second.
        if (i < c + n) {
            const CMatrice* pSous = nullptr;
            CBaseRendu3D* pcl = p->vpclGetElemRendu(i - c, pSous);
            // A nested composite has already named the matrix of the object that holds the
            // element, so that one is kept. The composite's matrix is not applied on top, since
            // the sub-object's already includes it.
            pMatrice = pSous ? pSous : &p->clGetMatriceObjet();
            return pcl;
        }
        c += n;
    }
    return nullptr;
}

// The composite's own matrix turns too, because it serves its own elements and the sub-objects
// added later. The other transforms below follow the same pattern.
void CObjetComposite3D::vRotationX(double a) {
    RotationX(a);
    for (IObjet3D* p : m_tabSousObjet) p->vRotationX(a);
}
void CObjetComposite3D::vRotationY(double a) {
    RotationY(a);
    for (IObjet3D* p : m_tabSousObjet) p->vRotationY(a);
}
void CObjetComposite3D::vRotationZ(double a) {
    RotationZ(a);
    for (IObjet3D* p : m_tabSousObjet) p->vRotationZ(a);
}
void CObjetComposite3D::vTranslation(const CPoint3D& v) {
    Translation(v);
    for (IObjet3D* p : m_tabSousObjet) p->vTranslation(v);
}
void CObjetComposite3D::vMiseALEchelle(double sx, double sy, double sz) {
    MiseALEchelle(sx, sy, sz);
    for (IObjet3D* p : m_tabSousObjet) p->vMiseALEchelle(sx, sy, sz);
}
void CObjetComposite3D::vComposeTransforme(const CMatrice& clX) {
    const CMatrice X = clX;  // clX may be this composite's own matrix
    ComposeTransforme(X);
    // The sub-objects need the transform as it was received; through the reference they could get
    // a matrix that the line above had just changed.
    for (IObjet3D* p : m_tabSousObjet) p->vComposeTransforme(X);
}

// ---- Cube and sphere ----

void CCube::vCalculeGeometrie() {
    NettoieObjet();
    // Corners 0 to 3 go round the side z = -0.5, and corner i + 4 lies opposite corner i at z =
    // 0.5.
    const CSommet P[8] = {CSommet({-0.5, -0.5, -0.5}), CSommet({0.5, -0.5, -0.5}), CSommet({0.5, 0.5, -0.5}),
                          CSommet({-0.5, 0.5, -0.5}),  CSommet({-0.5, -0.5, 0.5}), CSommet({0.5, -0.5, 0.5}),
                          CSommet({0.5, 0.5, 0.5}),    CSommet({-0.5, 0.5, 0.5})};
    struct STFace {
        uint32_t c;
        int a, b, d;
    };
    // Dark grey, red, blue, cyan, magenta (0x00BBGGRR), two triangles each.
    const STFace af[10] = {{0x808080, 0, 1, 3}, {0x808080, 1, 2, 3}, {0x0000FF, 0, 1, 4}, {0x0000FF, 1, 5, 4},
                           {0xFF0000, 2, 3, 7}, {0xFF0000, 2, 6, 7}, {0xFFFF00, 0, 3, 4}, {0xFFFF00, 3, 7, 4},
                           {0xFF00FF, 1, 5, 2}, {0xFF00FF, 2, 5, 6}};
    // With indices of -1 no vertex is shared: the ten facets make 30 vertices, and each keeps a
    // normal unmixed with its neighbours'.
    for (const STFace& f : af)
        _AjouteFacette(CCouleur(f.c), 223, P[f.a], P[f.b], P[f.d], -1, -1, -1, CBaseRendu3D::ZMONDE_2);
}

void CSphere::vCalculeGeometrie() {
    NettoieObjet();
    const int n = m_nNbTranche;
    // The old geometry is already gone at this point, so a count of zero or less leaves an empty
    // sphere.
    if (n <= 0) return;
    const double R = m_dRayon, dPas = 3.14159265359 / n;
    // Each band takes 2n + 1 columns of two vertices, one on its upper circle and one on its
    // lower: 130 entries for n = 32, 4160 in all.
    std::vector<CSommet> tab(size_t(2 * n + 1) * n * 2);
    int nBase = 0;
    for (int k = 0; k < n; ++k) {
        const double t0 = k * dPas, t1 = (k + 1) * dPas;
        for (int j = 0; j <= 2 * n; ++j) {
            // The step is twice dPas, so column n closes one full turn and column 2n a second.
            const double phi = j * 2 * dPas;
            tab[nBase + 2 * j] =
                CSommet({R * std::sin(t0) * std::sin(phi), R * std::cos(t0), R * std::sin(t0) * std::cos(phi) - 2});
            tab[nBase + 2 * j + 1] =
                CSommet({R * std::sin(t1) * std::sin(phi), R * std::cos(t1), R * std::sin(t1) * std::cos(phi) - 2});
            // A strip is built as soon as its last column is filled. For n = 32 the first covers
            // entries 0 to 65 of the band and the second 64 to 129, sharing column 32; each gives
            // 64 facets.
            if (j == n) _AjouteTriangleStrip(tab, CCouleur(0xFF0000), 80, nBase, nBase + 2 * n + 2, 0);
            if (j == 2 * n) _AjouteTriangleStrip(tab, CCouleur(0xFF0000), 80, nBase + 2 * n, nBase + 4 * n + 2, 0);
        }
        nBase += 4 * n + 2;
    }
}
