// Join and product accesses (table manager slots 37, 1 and 0): a nested
// loop, the left access outside, the right access read again for each left
// row. For inner joins, left outer joins and the unmatched rows (kinds 0, 3,
// 5) a left row has a match when the inner read gives a row (the inner
// access's own record filter carries the ON condition), and the join filter
// (SetFiltreJoin) is then tested on each joined row, NULL-completed rows
// included: it holds the conditions that apply after the outer join, such as
// a WHERE c.Z IS NULL on the optional side. Full and right joins (1, 2),
// which read their right side alone again for the rows no pair used, take
// the join filter as their pair condition. The reset
// entries (xAddResetFilterEntry) name outer items whose change makes a
// registered access rebuild its record filter (vxResetFilter(1)) before the
// inner read starts again.
//
// Join kinds (the description's eGetOptionJointure): 0 inner, 1 full outer,
// 2 right outer, 3 left outer, 5 the left rows that match nothing; 4 (cross)
// is read as 0. Outer rows come with the other side's columns NULL: left
// rows without a match right after their last pair, right rows never
// matched after all left rows (right rows are told apart by their record
// numbers, or for another access by their place in its read).
// Read backwards (xParseLast, xParsePrevious), a join gives the rows of its
// forward read in reverse order, the two directions mixed at will: the
// left side read backwards, for each left row its NULL-completed row, then
// its pairs from the inner side's last row. Full and right joins first read
// their pairs once forwards to know the right rows that come last.
#pragma once
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/db/moteur/AccesVueDB.h"

class IEnumInfoRubrique;

namespace kvdb {

class CAccesDonneesDB;
class CItemDataDB;

class CJointureDB final : public CAccesVueDB {
public:
    void PourSources(const std::function<void(IDataAccess*)>& f) override {
        f(m_piGauche);
        f(m_piDroite);
    }
    // One reference taken on each side. The description's columns are
    // looked up at once; null when one of them is in neither side (or a side
    // is missing).
    static CJointureDB* pCree(IEnumInfoRubrique* piEnum, IDataAccess* piGauche, IDataAccess* piDroite, bool bProduit);

    int nJointure() const { return m_nJointure; }

    bool bLitPremier(bool bArriere) override;
    bool bLitSuivant(bool bArriere) override;
    // Asked while the join looks for its next row (the inner side's filter
    // estimating its ranges reads the count of the access its columns
    // belong to), the count is not read through the join, which would lose
    // its place: the product of the sides' counts stands for it.
    int64_t xllHNbEnr(unsigned nMode, unsigned nOptions) override;
    bool bValeurColonne(int nColonne, CAny* pclValeur) override;
    int nChercheColonne(const wchar_t* pszFichier, const wchar_t* pszNom) override;
    void ToutesColonnes() override;
    // A column read from a side keeps that item's key kind: the inner
    // side's record filter may then read it by key for each outer row.
    IItemData* piItemCleColonne(int nColonne) override;
    std::string sIdentite() override;
    std::string sIdentiteSource() override;
    CIdentiteLigne IdentiteSourceLigne() override;
    void Explique(INoeudXML* piNoeud) override;
    void SetFiltreJoin(IExpEvaluable* piFiltre) override;
    void xAddResetFilterEntry(IItemData* piRubrique, IDataAccess* piAcces) override;
    // Reset 0 (a correlated sub-query run again) reaches both sides.
    void vxResetFilter(int n) override;
    // A column's item that reads the sides' current records even while the
    // join is between two rows (a correlated sub-query evaluated when the
    // inner side starts); null when the join has no such column.
    IItemData* piItemEnCours(const wchar_t* pszFichier, const wchar_t* pszNom);
    // The older optimizer's form: when the outer item changes, the access
    // of the joined table rebuilds its filter, as above.
    void xAddResetFilterEntry_OldQueryOptimizer(IDataAccess* piAccesEtranger, IItemData* piEtranger,
                                                IDataAccess* piAccesJoint, IItemData* piJoint, int n,
                                                IDataAccess* piAccesExterne) override;

protected:
    // Over copies of both sides, with the same columns, join filter (bound
    // to the copy) and reset entries of the inner side.
    CAccesVueDB* pCopieContexte(CHashTableBounce* pclCopies, ICopyContextInfo* piInfo, unsigned nOptions) override;

private:
    CJointureDB(IDataAccess* piGauche, IDataAccess* piDroite, int nJointure, bool bProduit);
    ~CJointureDB() override;
    bool bProchain(bool bAvancer);
    bool bProchainDepuisDebut();
    void ReconstruitFiltresInterieurs();
    void DebutInterieur();
    // Backwards: the inner side on its last row, the one before it.
    void FinInterieur();
    void PrecedentDroite();
    bool bDernier();
    bool bPrecedent();
    bool bEntreGaucheArriere();
    bool bPaireArriere(bool bReculer);
    bool bDroiteNonTrouvee(bool bReculer);
    bool bPaireRetenue();
    std::string sIdentiteDe(IDataAccess* pi, int64_t nOrdinal);
    int nAjouteDepuis(int nCote, const wchar_t* pszFichier, const wchar_t* pszNom);

    struct SReset {
        IItemData* piRubrique;
        IDataAccess* piAcces;
        std::string sDerniere;
        bool bLue = false;
        // An integer value is told by its type and bytes, without its form.
        bool bEntier = false;
        int nTypeEntier = 0;
        uint64_t nOctetsEntier = 0;
        bool bMemeEntier(int nType, uint64_t nOctets) const {
            return bLue && bEntier && nTypeEntier == nType && nOctetsEntier == nOctets;
        }
        // Rebuilds the inner filter when the integer differs from the last
        // one read (pclValeur: the item's value, handed to the filter of a
        // table's access with its reset), and keeps it.
        void NoteEntier(int nType, uint64_t nOctets, const CAny* pclValeur) {
            if (bMemeEntier(nType, nOctets)) return;
            Reconstruit(pclValeur);
            sDerniere.clear();
            bEntier = true;
            nTypeEntier = nType;
            nOctetsEntier = nOctets;
            bLue = true;
        }
        // The inner access's reset for a new outer value: a table's access
        // (whose reset is its filter's) hands the value to its filter, which
        // then need not read the item again; any other access resets.
        void Reconstruit(const CAny* pclValeur);
        // The inner access as a table's, found with the item (null: another
        // kind of access).
        CAccesDonneesDB* pTableInterieure = nullptr;
        // The table's item the value comes from, found at the first row:
        // the item itself, or the one behind a column of this join
        // (nColonne, -1 for none). Its integers are read as the engine
        // holds them, no CAny made.
        CItemDataDB* pItemTable = nullptr;
        int nColonne = -1;
        bool bItemTableCherche = false;
    };

    IDataAccess* m_piGauche;
    IDataAccess* m_piDroite;
    int m_nJointure;
    bool m_bProduit;
    IExpEvaluable* m_piFiltre = nullptr;  // one reference
    // The tables behind the two sides (null: a side that is none), found
    // at the first row's source identity: the sides stay for the join's life.
    bool m_bTablesCotes = false;
    CAccesDonneesDB* m_ptGauche = nullptr;
    CAccesDonneesDB* m_ptDroite = nullptr;
    // With the two tables, their aliases as a row's identity writes them
    // (an access's alias in the query is set before it is read), and
    // whether neither holds the separator (a row's identity is then a pair).
    std::string m_sAliasGauche, m_sAliasDroite;
    bool m_bAliasPaire = false;
    void TrouveTablesCotes();
    std::vector<SReset> m_tabResets;
    std::vector<std::pair<int, IItemData*>> m_tabSources;  // by column: side, item
    std::vector<std::unique_ptr<IItemData, void (*)(IItemData*)>> m_tabItemsEnCours;
    // Reading state.
    int m_nPhase = 2;  // 0 pairs, 1 right rows never matched, 2 the end
    bool m_bGaucheNul = false, m_bDroiteNul = false, m_bGaucheTrouve = false, m_bExtension = false;
    int64_t m_nOrdinalDroite = 0;
    bool m_bEnLecture = false;  // looking for a row
    std::unordered_set<std::string> m_setDroiteTrouves;
};

}  // namespace kvdb
