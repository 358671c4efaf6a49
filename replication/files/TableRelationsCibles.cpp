/*
 * Narrows the walk of a child file to the records that belong to the parent records met.
 * bCalculeRelation first gives the children their collectors. pclCalculeRelations then builds, for
 * one parent, a chain whose bAjouteDansVues reads the key of the parent's current record and
 * passes it to the collectors' vbAjoute. A parent must be noted by MarqueSelection before
 * pclGetParcours is asked for its child, as that mark decides between the collector and the whole
 * file. The table and the chains share the collectors through reference counts.
 */
#include "replication/files/TableRelationsCibles.h"

#include "base/abi/INQContext.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/INQValeurRubrique.h"
#include "base/serial/KVBuffer.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/files/TableRelations.h"

namespace {

// The engine's data files of its own kind (property 12 of the file).
bool bFichierMoteur(int nType) { return nType == 79 || nType == 51 || nType == 56; }

// Whether the engine orders the two values as equal in the item's order
// (its folding of texts); without that answer, the same type and bytes.
bool bMemeValeur(INQContextExtended* piContexte, const wchar_t* pszFichier, const wchar_t* pszRubrique,
                 const CAny& a, const CAny& b) {
    // Starts at 1, so the values count as different unless the engine writes 0. The fallback below
    // is exact: two texts that the engine would fold together are different there.
    int nOrdre = 1;
    if (piContexte->vbHCompareValeurs(&nOrdre, pszFichier, pszRubrique, &a, &b)) return nOrdre == 0;
    CRelationCibleAN::SValeur sa, sb;
    CRelationCibleAN::s_Prepare(a, sa);
    CRelationCibleAN::s_Prepare(b, sb);
    return CRelationCibleAN::s_bEgales(sa, sb);
}

// The value of an item of the current record, through a reader for one use.
bool bLitValeur(INQContextExtended* piContexte, const wchar_t* pszFichier, const wchar_t* pszRubrique, CAny& clValeur) {
    INQValeurRubrique* pi = piContexte->vpiGetValeurRubriqueTemporaire(pszFichier, pszRubrique);
    if (!pi) return false;
    const bool b = pi->vbGetValeur(&clValeur);
    // The reader is given back whether or not the read succeeded; the caller gets false both for
    // no reader and for a failed read.
    pi->vRelease();
    return b;
}

}  // namespace

// ---- Collected records ----

CRelationCible::CRelationCible(const CAvecComposanteEtContexteNQ& clAvec, const wchar_t* pszFichier)
    : CKVUnknown(1), CAvecComposanteEtContexteNQ(clAvec) {
    m_sFichier.Set(pszFichier);
    m_sAlias.Set(pszFichier, L"_RPL", L"");
}

CRelationCible::~CRelationCible() {
    // The flag limits this to an alias that vbInit declared: after a refused declaration there is
    // nothing to end.
    if (m_bAliasDeclare && m_piContexte) m_piContexte->vbHFinAlias(m_sAlias.pszGet());
}

bool CRelationCible::_bErreurMoteur() {
    // Made to be returned directly by the method that met the refusal. Without a component the
    // result is still false, but no error is recorded.
    return m_pclComposante ? m_pclComposante->bCopieErreurMoteur(m_piContexte) : false;
}

bool CRelationCible::vbInit() {
    if (!m_piContexte) return false;
    if (!m_piContexte->vbHAlias(m_sAlias.pszGet(), m_sFichier.pszGet(), L"*")) return _bErreurMoteur();
    // Set before the protection is copied: if that step fails, the object is released by
    // bCalculeRelation and the destructor still ends the alias.
    m_bAliasDeclare = true;
    CTString sProtection;
    // A protection that is empty or cannot be read is no failure; only a protection the engine
    // refuses to set is one.
    if (CComposanteRPL::s_bGetProperty(m_piContexte, m_sFichier.pszGet(), 1, 93, sProtection) &&
        sProtection.pszGet()[0] && !m_piContexte->vbHSetProtection(m_sAlias.pszGet(), sProtection.pszGet()))
        return _bErreurMoteur();
    return true;
}

// Both vbAjoute methods go through this walk. fn runs with the alias on the matching record and
// must leave it there, since the next read goes on from that position. When fn returns false the
// walk stops and false is returned.
template <typename F>
bool CRelationCible::_bPourChaqueEgal(const wchar_t* pszRubrique, const CAny& clValeur, F fn) {
    INQContextExtended* pi = m_piContexte;
    const wchar_t* pszAlias = m_sAlias.pszGet();
    if (!pi) return false;
    // A false result here is a refusal, not an absence: that no record matches is learnt from
    // vbHEnDehors below, and then the method returns true with nothing collected.
    if (!pi->vbHLitRecherchePremierValeur(pszAlias, pszRubrique, &clValeur, 128)) return _bErreurMoteur();
    for (;;) {
        int bDehors = 1;
        if (!pi->vbHEnDehors(&bDehors, pszAlias)) return _bErreurMoteur();
        if (bDehors) break;
        // The records after the first are along the item's key: the run of
        // equal values ends at the first other one.
        CAny clLue;
        if (!bLitValeur(pi, pszAlias, pszRubrique, clLue)) return _bErreurMoteur();
        // For the value 12 over the keys 12, 12, 15, fn is called twice and the third record ends
        // the loop. Without this test the walk would go on to the end of the file.
        if (!bMemeValeur(pi, pszAlias, pszRubrique, clLue, clValeur)) break;
        if (!fn()) return false;
        if (!pi->vbHLitSuivant(pszAlias, pszRubrique, 128)) return _bErreurMoteur();
    }
    // Both normal exits of the loop come here. The status is asked once more so that an error
    // still pending is not taken for the end of a complete run.
    int nErreur = 0;
    if (pi->vbHStatut(&nErreur, 2000) && nErreur != 0) return _bErreurMoteur();
    return true;
}

bool CRelationCibleNQ::vbInit() {
    // The base goes first because it declares the alias that the directory is then set on.
    if (!CRelationCible::vbInit()) return false;
    __CopieDansTableCibleAlias(2);
    return true;
}

// The file's directory given to the alias; a property that cannot be read,
// or that the engine does not take, leaves the alias on its file's own.
// (The engine interface has no call that renames an alias's physical file:
// an alias names its file's physical file from its declaration.)
void CRelationCibleNQ::__CopieDansTableCibleAlias(int nPropriete) {
    CTString s;
    if (!CComposanteRPL::s_bGetProperty(m_piContexte, m_sFichier.pszGet(), -1, nPropriete, s) || !s.pszGet()[0])
        return;
    m_piContexte->vbHSetRepertoire(m_sAlias.pszGet(), s.pszGet());
}

bool CRelationCibleNQ::vbAjoute(const wchar_t* pszRubriqueEnfant, const CAny& clValeur) {
    return _bPourChaqueEgal(pszRubriqueEnfant, clValeur, [&] {
        int64_t n = 0;
        if (!m_piContexte->vbHNumEnr(&n, m_sAlias.pszGet()) || n <= 0) return _bErreurMoteur();
        // The set decides whether the number is new and the vector keeps the order. Several links
        // or parent values can reach the same record: 7, 9 and then 9, 4 give 7, 9, 4.
        if (m_setNumeros.insert(n).second) m_tabNumeros.push_back(n);
        return true;
    });
}

bool CRelationCibleNQ::vbGetSuivant() {
    INQContextExtended* pi = m_piContexte;
    if (!pi) return false;
    while (m_nPosition < m_tabNumeros.size()) {
        // The position moves on before the read, so a record that is passed over is not tried
        // again at the next call.
        const int64_t n = m_tabNumeros[m_nPosition++];
        if (pi->vbHLit(m_sAlias.pszGet(), n, 128)) return true;
        // Deleted since it was collected: passed over, its refusal cleared.
        int nEtat = 1;
        // Only a state that could be read and differs from 1 lets the walk go on. Otherwise the
        // failed read is a refusal and ends the walk with false, the same result as a normal end,
        // so only the copied error tells them apart.
        if (pi->vbHEtat(&nEtat, m_sAlias.pszGet(), n) && nEtat != 1) {
            pi->vbHInfoErreur(2000, nullptr);
            continue;
        }
        return _bErreurMoteur();
    }
    return false;
}

void CRelationCibleNQ::vLibereMemoire() {
    // The three are reset together: a number left in the set would be refused by a later vbAjoute
    // although the vector no longer holds it, and an old position would skip new records.
    m_tabNumeros.clear();
    m_setNumeros.clear();
    m_nPosition = 0;
}

CRelationCibleAN::CRelationCibleAN(const CAvecComposanteEtContexteNQ& clAvec, const wchar_t* pszFichier,
                                   const wchar_t* pszRubriqueUnique)
    : CRelationCible(clAvec, pszFichier) {
    m_sRubriqueUnique.Set(pszRubriqueUnique);
}

CRelationCibleAN::~CRelationCibleAN() {
    // The values are raw pointers owned here, so they must be deleted at this level. The base
    // destructor, which ends the alias, runs after this one.
    vLibereMemoire();
    // The reader goes before the alias it reads.
    if (m_piLecteur) m_piLecteur->vRelease();
    m_piLecteur = nullptr;
}

void CRelationCibleAN::s_Prepare(const CAny& clValeur, SValeur& st) {
    // The type is kept beside the bytes and is not part of the hash, so a number and a text with
    // the same bytes share a hash and are told apart by s_bEgales. The bytes 1, 2 give 1 * 65599 +
    // 2 = 65601. st.clValeur is not filled here; vbAjoute reads it in first.
    st.wType = clValeur.wGetType();
    CKVBuffer cl(0, 64);
    clValeur.Serialise(cl);
    const uint8_t* p = cl.pbyGetData();
    st.tabOctets.assign(p, p + cl.nGetSize());
    uint32_t h = 0;
    for (uint8_t b : st.tabOctets) h = h * 65599u + b;
    st.dwHash = h;
}

bool CRelationCibleAN::__bVerifieLecteur() {
    // One reader serves many records, as it follows the alias. It is replaced only when the engine
    // no longer holds it valid, and the old one is released first.
    if (m_piLecteur && m_piLecteur->vbEstValide()) return true;
    if (m_piLecteur) m_piLecteur->vRelease();
    m_piLecteur = m_piContexte ? m_piContexte->vpiGetValeurRubrique(m_sAlias.pszGet(), m_sRubriqueUnique.pszGet())
                               : nullptr;
    return m_piLecteur ? true : _bErreurMoteur();
}

bool CRelationCibleAN::vbAjoute(const wchar_t* pszRubriqueEnfant, const CAny& clValeur) {
    if (!__bVerifieLecteur()) return false;
    return _bPourChaqueEgal(pszRubriqueEnfant, clValeur, [&] {
        // Owned by this function until it enters m_tabValeurs; the failed read and the duplicate
        // each delete it before they return.
        auto* pst = new SValeur;
        if (!m_piLecteur->vbGetValeur(&pst->clValeur)) {
            delete pst;
            return _bErreurMoteur();
        }
        s_Prepare(pst->clValeur, *pst);
        // Different values can have the same hash, so every entry under it is compared in full
        // before the new value is held to be a duplicate.
        auto [it, fin] = m_mapHash.equal_range(pst->dwHash);
        for (; it != fin; ++it)
            if (s_bEgales(*m_tabValeurs[it->second], *pst)) {
                delete pst;
                return true;
            }
        m_tabValeurs.push_back(pst);
        // The map holds the index in m_tabValeurs, which is why the value is pushed first.
        m_mapHash.emplace(pst->dwHash, m_tabValeurs.size() - 1);
        return true;
    });
}

bool CRelationCibleAN::vbGetSuivant() {
    INQContextExtended* pi = m_piContexte;
    if (!pi) return false;
    while (m_nPosition < m_tabValeurs.size()) {
        const SValeur* pst = m_tabValeurs[m_nPosition++];
        // What was collected is a value, not a record number, so the record is searched again by
        // its unique item. A refusal ends the walk, while a value no longer found only moves it to
        // the next one.
        if (!pi->vbHLitRecherchePremierValeur(m_sAlias.pszGet(), m_sRubriqueUnique.pszGet(), &pst->clValeur, 128))
            return _bErreurMoteur();
        int bDehors = 1;
        if (!pi->vbHEnDehors(&bDehors, m_sAlias.pszGet())) return _bErreurMoteur();
        if (!bDehors) return true;
        // No record holds the value any more: deleted since it was
        // collected.
    }
    return false;
}

void CRelationCibleAN::vLibereMemoire() {
    for (SValeur* p : m_tabValeurs) delete p;
    m_tabValeurs.clear();
    // The map's indexes point into the vector just emptied, so neither may be cleared without the
    // other.
    m_mapHash.clear();
    m_nPosition = 0;
}

// ---- The chain fed while a parent is walked ----

CRelationCree::CRelationCree(const CAvecComposanteEtContexteNQ& clAvec, const CRelation* pclRelation,
                             CRelationCible* pclCible, const wchar_t* pszLecture, CRelationCree* pclSuivant)
    : CAvecComposanteEtContexteNQ(clAvec), m_pclRelation(pclRelation), m_pclCible(pclCible), m_pclSuivant(pclSuivant) {
    // A reference is taken on the link and on the collector, so both outlive the node even if the
    // table goes first. The link is held const, hence the cast to count it.
    const_cast<CRelation*>(m_pclRelation)->AddRef();
    m_pclCible->AddRef();
    m_sLecture.Set(pszLecture);
}

CRelationCree::~CRelationCree() {
    // The nodes after this one, without recursion.
    CRelationCree* p = m_pclSuivant;
    m_pclSuivant = nullptr;
    while (p) {
        // Each node is cut from the chain before it is deleted, so its own destructor finds no
        // successor and the stack stays flat however long the chain is. Deleting the head
        // therefore deletes the whole chain.
        CRelationCree* pSuivant = p->m_pclSuivant;
        p->m_pclSuivant = nullptr;
        delete p;
        p = pSuivant;
    }
    if (m_piLecteur) m_piLecteur->vRelease();
    m_pclCible->dwRelease();
    const_cast<CRelation*>(m_pclRelation)->dwRelease();
}

// Unlike the collector's reader check, this one copies no error: bAjouteDansVues does it with the
// node's own component.
bool CRelationCree::__bVerifieRenouvelleItem() {
    if (m_piLecteur && m_piLecteur->vbEstValide()) return true;
    if (m_piLecteur) m_piLecteur->vRelease();
    m_piLecteur = m_piContexte ? m_piContexte->vpiGetValeurRubrique(m_sLecture.pszGet(),
                                                                    m_pclRelation->m_sRubriqueParent.pszGet())
                               : nullptr;
    return m_piLecteur != nullptr;
}

bool CRelationCree::bAjouteDansVues() {
    // The parent must stand on the record wanted, under the name given as pszLecture. When a node
    // fails, what the nodes before it collected stays collected.
    for (CRelationCree* p = this; p; p = p->m_pclSuivant) {
        auto erreur = [p] { return p->m_pclComposante ? p->m_pclComposante->bCopieErreurMoteur(p->m_piContexte) : false; };
        if (!p->__bVerifieRenouvelleItem()) return erreur();
        if (!p->m_piLecteur->vbGetValeur(&p->m_clValeur)) return erreur();
        // vbAjoute has copied its own error already, so it is not copied a second time.
        if (!p->m_pclCible->vbAjoute(p->m_pclRelation->m_sRubriqueEnfant.pszGet(), p->m_clValeur)) return false;
    }
    return true;
}

// ---- The table ----

CTableRelationsCibles::~CTableRelationsCibles() {
    // Gives back the table's own reference; a collector still held by a chain lives until that
    // chain is deleted.
    for (CRelationCible* p : m_tabCibles) p->dwRelease();
}

CRelationCible* CTableRelationsCibles::__pclGetRelationCible(const wchar_t* pszFichier) {
    for (CRelationCible* p : m_tabCibles)
        if (RPL_bMemeNomFichier(p->pszGetFichier(), pszFichier)) return p;
    return nullptr;
}

const CRelationCible* CTableRelationsCibles::__pclGetRelationCible(const wchar_t* pszFichier) const {
    return const_cast<CTableRelationsCibles*>(this)->__pclGetRelationCible(pszFichier);
}

void CTableRelationsCibles::MarqueSelection(const wchar_t* pszFichier) {
    // Must come before the children's walks are asked for: until then pclGetParcours sees no
    // selected parent, empties the child's collector and walks the whole file.
    if (!bSelectionne(pszFichier)) m_tabSelections.emplace_back(pszFichier);
}

bool CTableRelationsCibles::bSelectionne(const wchar_t* pszFichier) const {
    for (const CTString& s : m_tabSelections)
        if (RPL_bMemeNomFichier(s.pszGet(), pszFichier)) return true;
    return false;
}

const CRelationCible* CTableRelationsCibles::__pclCibleSelectionnee(const CTableRelations& clRelations,
                                                                    const wchar_t* pszFichier) const {
    const CRelationCible* p = __pclGetRelationCible(pszFichier);
    if (!p) return nullptr;
    for (size_t i = 0; i < clRelations.nGetNombre(); ++i) {
        const CRelation* r = clRelations.pclGet(i);
        // One selected parent in this context is enough, whatever the child's other parents are.
        // The collector is returned even when it holds no record: the selected parents then had no
        // children, which is not the same as walking the whole file.
        if (r->m_piContexte == m_piContexte && RPL_bMemeNomFichier(r->m_sFichierEnfant.pszGet(), pszFichier) &&
            bSelectionne(r->m_sFichierParent.pszGet()))
            return p;
    }
    return nullptr;
}

const wchar_t* CTableRelationsCibles::pcszGetAlias(const CTableRelations& clRelations, const wchar_t* pszFichier) const {
    const CRelationCible* p = __pclCibleSelectionnee(clRelations, pszFichier);
    return p ? p->pszGetAlias() : nullptr;
}

bool CTableRelationsCibles::__bChercheRubriqueUnique(INQDataSourceDescription* piDescription, const wchar_t* pszFichier,
                                                     CTString& sRubrique) const {
    // Emptied first because an empty name means "none found yet" in the tests below.
    sRubrique.Vide();
    const int nRubriques = piDescription->vnGetNbRubrique();
    // A unique key item is a key of its own: a composite key beginning with
    // an item makes no item unique.
    std::vector<bool> tabCleSeule(static_cast<size_t>(nRubriques > 0 ? nRubriques : 0), false);
    for (int k = 0, n = piDescription->vnGetNbRubriqueCle(); k < n; ++k) {
        const int i = piDescription->vnGetRubriqueCle(k);
        if (i >= 0 && i < nRubriques) tabCleSeule[static_cast<size_t>(i)] = true;
    }
    int nTailleRetenue = 0;
    for (int i = 0; i < nRubriques; ++i) {
        const int nType = piDescription->vnGetTypeRubrique(i);
        const wchar_t* pszNom = piDescription->vpszGetNomRubrique(i);
        // An automatic identifier ends the search at once, even when a unique key has already been
        // retained.
        if (nType == 1 || nType == 28) {
            sRubrique.Set(pszNom);
            return true;
        }
        // Without a context the key flags cannot be read, so only an automatic identifier can then
        // be found.
        if (!tabCleSeule[static_cast<size_t>(i)] || !m_piContexte) continue;
        INQInfoRubrique* piInfo = m_piContexte->vpiGetInfoRubrique(pszFichier, pszNom);
        if (!piInfo) continue;
        const bool bUnique = (piInfo->vdwGetCle() & INQInfoRubrique::CLE_UNIQUE) != 0 &&
                             (piInfo->vdwGetCle() & INQInfoRubrique::CLE_COMPOSEE) == 0;
        piInfo->vRelease();
        const int nTaille = piDescription->vnGetTailleRubrique(i);
        // The size must be strictly smaller to replace the one retained: for unique items of sizes
        // 20, 8 and 8, the second is kept.
        if (bUnique && (!sRubrique.pszGet()[0] || nTaille < nTailleRetenue)) {
            sRubrique.Set(pszNom);
            nTailleRetenue = nTaille;
        }
    }
    return sRubrique.pszGet()[0] != 0;
}

bool CTableRelationsCibles::bCalculeRelation(const CTableRelations& clRelations) {
    // On a refusal the collectors already made stay in the table, and a later call passes over
    // their files.
    for (size_t i = 0; i < clRelations.nGetNombre(); ++i) {
        const CRelation* pclRelation = clRelations.pclGet(i);
        if (pclRelation->m_piContexte != m_piContexte) continue;
        const wchar_t* pszEnfant = pclRelation->m_sFichierEnfant.pszGet();
        // A file linked to itself cannot select its own records while it is
        // walked: it is walked whole.
        if (RPL_bMemeNomFichier(pszEnfant, pclRelation->m_sFichierParent.pszGet())) continue;
        // A child with two parents has two links but one collector, which both links feed.
        if (__pclGetRelationCible(pszEnfant)) continue;
        CRelationCible* pclCible = nullptr;
        if (bFichierMoteur(CComposanteRPL::s_nGetPropertyEntier(m_piContexte, pszEnfant, 1, 12, 95))) {
            pclCible = new CRelationCibleNQ(*this, pszEnfant);
        } else {
            INQDataSourceDescription* piDescription = m_piContexte ? m_piContexte->vpiGetDescriptionFichier(pszEnfant)
                                                                   : nullptr;
            if (!piDescription) {
                if (m_pclComposante) m_pclComposante->SetErreurPourReplication(L"TR182", 180023, pszEnfant, L"", L"");
                return false;
            }
            CTString sUnique;
            const bool bUnique = __bChercheRubriqueUnique(piDescription, pszEnfant, sUnique);
            // Released before the result is tested, so the refusal below gives it back too.
            piDescription->vRelease();
            if (!bUnique) {
                // Its records could not be told apart: the selection would
                // be lost without a word.
                if (m_pclComposante) m_pclComposante->SetErreurPourReplication(L"TR186", 180023, pszEnfant, L"", L"");
                return false;
            }
            pclCible = new CRelationCibleAN(*this, pszEnfant, sUnique.pszGet());
        }
        if (!pclCible->vbInit()) {
            // Drops the single reference the collector was created with, which destroys it; on
            // success that reference passes to the table.
            pclCible->dwRelease();
            return false;
        }
        m_tabCibles.push_back(pclCible);
    }
    return true;
}

CRelationCree* CTableRelationsCibles::pclCalculeRelations(const CTableRelations& clRelations, const wchar_t* pszParent) {
    CRelationCree* pclChaine = nullptr;
    // A parent walked over its own collected records stands on its alias:
    // its key values are read there. The link itself is left as declared.
    const CRelationCible* pclParent = __pclCibleSelectionnee(clRelations, pszParent);
    for (size_t i = 0; i < clRelations.nGetNombre(); ++i) {
        const CRelation* pclRelation = clRelations.pclGet(i);
        if (pclRelation->m_piContexte != m_piContexte ||
            !RPL_bMemeNomFichier(pclRelation->m_sFichierParent.pszGet(), pszParent))
            continue;
        CRelationCible* pclCible = __pclGetRelationCible(pclRelation->m_sFichierEnfant.pszGet());
        // A child without a collector, such as a file linked only to itself, gets no node. If no
        // link gives one, the chain is null.
        if (!pclCible) continue;
        // Each new node goes in front of the chain, so the last matching link becomes its head.
        pclChaine = new CRelationCree(*this, pclRelation, pclCible,
                                      pclParent ? pclParent->pszGetAlias() : pclRelation->m_sFichierParent.pszGet(),
                                      pclChaine);
    }
    return pclChaine;
}

CParcours* CTableRelationsCibles::pclGetParcours(const CTableRelations& clRelations, const wchar_t* pszFichier,
                                                 const wchar_t* pszCle) {
    if (const CRelationCible* p = __pclCibleSelectionnee(clRelations, pszFichier))
        return new CParcours(const_cast<CRelationCible*>(p));
    // Walked whole: what its parents collected is not needed.
    if (CRelationCible* p = __pclGetRelationCible(pszFichier)) p->vLibereMemoire();
    return new CParcours(m_piContexte, pszFichier, pszCle);
}
