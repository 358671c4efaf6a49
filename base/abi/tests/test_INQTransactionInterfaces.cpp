// The interfaces between the transactions module and the database engine:
// the transaction object, the file and item descriptions, the item values,
// the utilities and the character-set settings, each operation at its slot.
#include <gtest/gtest.h>

#include "base/abi/INQCompatAnsiUnicode.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/INQTransaction.h"
#include "base/abi/INQTransactionUtils.h"
#include "base/abi/INQUtil.h"
#include "base/abi/INQValeurRubrique.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::CJournalSlots;
using kvabitest::P;
using kvabitest::V;

namespace {

class CFakeTransaction final : public INQTransaction {
public:
    CJournalSlots& j;
    explicit CFakeTransaction(CJournalSlots& jj) : j(jj) {}
    int nGetVersion() override { return j.Note(0), 0; }
    int nGetCompatSince() override { return j.Note(1), 0; }
    int nGetDllNum_OBSOLETE() override { return j.Note(2), 0; }
    void Release() override { j.Note(6); }
    int bHTransactionDebut(INQContextExtended*, const wchar_t*, const wchar_t*, unsigned) override { return j.Note(7), 0; }
    int bHTransactionFin(unsigned) override { return j.Note(8), 0; }
    int bHTransactionAnnule(unsigned) override { return j.Note(9), 0; }
    int bHGereTransaction(int) override { return j.Note(10), 0; }
    int bOperationNQAvant(int, const wchar_t*, int64_t, unsigned) override { return j.Note(11), 0; }
    int bOperationNQApres() override { return j.Note(12), 0; }
    int bOperationNQApresEchec() override { return j.Note(13), 0; }
    void SetLibShopOrNQInstance(ILibShop*, void*) override { j.Note(14); }
    void SetValeurEnregAvantModif(const void*, unsigned, const unsigned char*, unsigned) override { j.Note(15); }
    void SetValeurMemoAvantModif(int, const void*, unsigned) override { j.Note(16); }
    CXError* pclGetLastError() override { return j.Note(17), nullptr; }
    int bAnnuleTransactionInterrompues(INQContextExtended*, const wchar_t*) override { return j.Note(18), 0; }
    int bGestionActive(const wchar_t*) override { return j.Note(19), 0; }
    int bEnregEnTransaction(const wchar_t*, int64_t) override { return j.Note(20), 0; }
    int nChercheTransactionInterrompues(INQContextExtended*, const wchar_t*, wchar_t*, int) override {
        return j.Note(21), 0;
    }
    void FixeHPoste(const wchar_t*) override { j.Note(22); }
    void SetInfoMemoAvantModif(int, const void*, unsigned) override { j.Note(23); }
    int bSetPointDeSauvegarde() override { return j.Note(24), 0; }
};

class CFakeDescription final : public INQDataSourceDescription {
public:
    CJournalSlots& j;
    explicit CFakeDescription(CJournalSlots& jj) : j(jj) {}
    void vAddRef() override { j.Note(8); }
    void vRelease() override { j.Note(9); }
    const wchar_t* vpszGetIdentifiant() override { return j.Note(21), nullptr; }
    bool vbSetOption84(int) override { return j.Note(84), true; }
    const wchar_t* vpszGetExtension() override { return j.Note(85), nullptr; }
    bool vbSetNomLogique(const wchar_t*) override { return j.Note(86), true; }
    bool vbSetNomPhysique(const wchar_t*) override { return j.Note(87), true; }
    bool vbSetRepertoire(const wchar_t*) override { return j.Note(88), true; }
    bool vbSetExtension(const wchar_t*) override { return j.Note(89), true; }
};

class CFakeDescriptionRubrique final : public INQItemDescription {
public:
    CJournalSlots& j;
    explicit CFakeDescriptionRubrique(CJournalSlots& jj) : j(jj) {}
    void vRelease() override { j.Note(0); }
    void vSetNom(const wchar_t*) override { j.Note(1); }
    void vSetType(int) override { j.Note(2); }
    void vSetTaille(uint32_t) override { j.Note(3); }
    void vSetValeurDefaut(const CAny*) override { j.Note(4); }
    void vAddRefDescription() override { j.Note(8); }
    void vReleaseDescription() override { j.Note(9); }
    bool vbSetNomRubrique(const wchar_t*) override { return j.Note(42), true; }
    bool vbSetTypeRubrique(int) override { return j.Note(43), true; }
    bool vbSetTailleRubrique(int) override { return j.Note(45), true; }
    bool vbSetTypeCle(int) override { return j.Note(51), true; }
    bool vbSetOptions(const wchar_t*) override { return j.Note(81), true; }
};

class CFakeValeur final : public INQValeurRubrique {
public:
    CJournalSlots& j;
    explicit CFakeValeur(CJournalSlots& jj) : j(jj) {}
    bool vbGetBuffer(void*, uint32_t*, int, int) override { return j.Note(6), true; }
    bool vbGetValeur(CAny*) override { return j.Note(7), true; }
    bool vbSetBuffer(const void*, uint32_t, int, int) override { return j.Note(8), true; }
    bool vbSetValeur(const CAny*) override { return j.Note(9), true; }
    void vRelease() override { j.Note(14); }
    int vnGetType() override { return j.Note(24), 0; }
};

class CFakeUtilitaires final : public INQTransactionUtils {
public:
    CJournalSlots& j;
    explicit CFakeUtilitaires(CJournalSlots& jj) : j(jj) {}
    void vAddRef() override { j.Note(6); }
    void vRelease() override { j.Note(7); }
    const wchar_t* vpszGetMotDePasse(INQContextExtended*, const wchar_t*, uint64_t) override { return j.Note(8), nullptr; }
};

class CFakeReglages final : public INQCompatAnsiUnicode {
public:
    CJournalSlots& j;
    explicit CFakeReglages(CJournalSlots& jj) : j(jj) {}
    void vGetCompatAnsiUnicode(int32_t*) override { j.Note(221); }
};

TEST(INQTransactionInterfaces, OperationsAtTheirPositions) {
    static constexpr int i = 0;
    static constexpr unsigned u = 0;
    static constexpr int64_t n = 0;
    static constexpr uint64_t o = 0;
    static constexpr uint32_t* pn = nullptr;
    static constexpr int32_t* pai = nullptr;
    static constexpr wchar_t* psz = nullptr;
    CJournalSlots j;
    CFakeTransaction t(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(static_cast<INQTransaction*>(&t), j,
                                       {KV_SLOT(0), KV_SLOT(1), KV_SLOT(2), KV_SLOT(6), KV_SLOT(7, V, P, P, u),
                                        KV_SLOT(8, u), KV_SLOT(9, u), KV_SLOT(10, i), KV_SLOT(11, i, P, n, u),
                                        KV_SLOT(12), KV_SLOT(13), KV_SLOT(14, V, V), KV_SLOT(15, V, u, V, u),
                                        KV_SLOT(16, i, V, u), KV_SLOT(17), KV_SLOT(18, V, P), KV_SLOT(19, P),
                                        KV_SLOT(20, P, n), KV_SLOT(21, V, P, psz, i), KV_SLOT(22, P),
                                        KV_SLOT(23, i, V, u), KV_SLOT(24)}),
              "");
    CFakeDescription d(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(static_cast<INQDataSourceDescription*>(&d), j,
                                       {KV_SLOT(8), KV_SLOT(9), KV_SLOT(21), KV_SLOT(84, i), KV_SLOT(85),
                                        KV_SLOT(86, P), KV_SLOT(87, P), KV_SLOT(88, P), KV_SLOT(89, P)}),
              "");
    CFakeDescriptionRubrique r(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(static_cast<INQItemDescription*>(&r), j,
                                       {KV_SLOT(0), KV_SLOT(8), KV_SLOT(9), KV_SLOT(42, P), KV_SLOT(43, i),
                                        KV_SLOT(45, i), KV_SLOT(51, i), KV_SLOT(81, P)}),
              "");
    CFakeValeur v(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(static_cast<INQValeurRubrique*>(&v), j,
                                       {KV_SLOT(6, V, pn, i, i), KV_SLOT(7, V), KV_SLOT(8, V, u, i, i), KV_SLOT(9, V),
                                        KV_SLOT(14), KV_SLOT(24)}),
              "");
    CFakeUtilitaires ut(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(static_cast<INQTransactionUtils*>(&ut), j,
                                       {KV_SLOT(6), KV_SLOT(7), KV_SLOT(8, V, P, o)}),
              "");
    CFakeReglages rg(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(static_cast<INQCompatAnsiUnicode*>(&rg), j, {KV_SLOT(221, pai)}), "");
}

}  // namespace
