// The data description and data-source description interfaces: each named
// operation at its slot.
#include <gtest/gtest.h>

#include "base/abi/IAnalyse.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::CJournalSlots;
using kvabitest::P;
using kvabitest::V;

namespace {

// Each override notes its own slot number as a constant and returns an empty answer, so the
// journal tells which body a raw table call ran. The numbers must follow the order of the virtual
// operations in IRubriqueGenerique: were an operation inserted there at 4, vGetChiffres would move
// to 5 and the row for 5 would report "slot 5 reached 4;".
class CFakeRubrique final : public IRubriqueGenerique {
public:
    // Held by reference: the test owns the journal and reads it after each call, so it has to be
    // declared before the fake and outlive it.
    CJournalSlots& j;
    explicit CFakeRubrique(CJournalSlots& jj) : j(jj) {}
    // The comma runs Note first and then yields the result. The value itself is not looked at,
    // since KV_SLOT calls the slot as a function returning void.
    const wchar_t* vpszGetNom() override { return j.Note(0), nullptr; }
    int vnGetType() override { return j.Note(1), 0; }
    int vnGetTaille() override { return j.Note(2), 0; }
    int vnGetDimension() override { return j.Note(3), 0; }
    void vGetChiffres(int*, int*) override { j.Note(4); }
    int vnGetGenreCle() override { return j.Note(5), 0; }
    uint32_t vdwGetAttributs() override { return j.Note(6), 0; }
    bool vbCleComposee() override { return j.Note(7), false; }
    int vnGetNbComposante() override { return j.Note(8), 0; }
    int vnGetComposante(int) override { return j.Note(9), 0; }
    int vnGetObligatoire() override { return j.Note(10), 0; }
    bool vbIndisponible() override { return j.Note(11), false; }
    bool vbObsolete() override { return j.Note(12), false; }
    bool vbLectureSeule() override { return j.Note(13), false; }
    bool vbEcritureInterdite(int) override { return j.Note(14), false; }
    bool vbIndexTexte() override { return j.Note(15), false; }
};

// Here a reference counting pair opens the table at 0 and 1. Slots 6 and 10 have the same
// parameter and result type, so the compiler would accept them exchanged in the interface; only
// the recorded numbers tell them apart.
class CFakeFichier final : public IFichierGenerique {
public:
    CJournalSlots& j;
    explicit CFakeFichier(CJournalSlots& jj) : j(jj) {}
    uint32_t vdwAddRef() override { return j.Note(0), 0; }
    uint32_t vdwRelease() override { return j.Note(1), 0; }
    const wchar_t* vpszGetNom() override { return j.Note(2), nullptr; }
    bool vbObsolete() override { return j.Note(3), false; }
    int vnGetNbRubrique() override { return j.Note(4), 0; }
    IRubriqueGenerique* vpiGetRubrique(int) override { return j.Note(5), nullptr; }
    IRubriqueGenerique* vpiGetRubriqueParNom(const wchar_t*) override { return j.Note(6), nullptr; }
    int vnGetIdRubrique(const wchar_t*) override { return j.Note(7), 0; }
    int vnGetNbCle() override { return j.Note(8), 0; }
    IRubriqueGenerique* vpiGetCle(int) override { return j.Note(9), nullptr; }
    IRubriqueGenerique* vpiGetIndexTexte(const wchar_t*) override { return j.Note(10), nullptr; }
};

class CFakeAnalyse final : public IAnalyse {
public:
    CJournalSlots& j;
    explicit CFakeAnalyse(CJournalSlots& jj) : j(jj) {}
    IFichierGenerique* vpiGetFichier(const wchar_t*) override { return j.Note(0), nullptr; }
    bool vbFichierExiste(const wchar_t*) override { return j.Note(1), false; }
};

// Slots 0 and 1 take the same operations as in CFakeAnalyse. vpiGetEnumeration and
// vpiGetCombinaison both take two texts, and a swap of the two shows up as "slot 2 reached 3;slot
// 3 reached 2;".
class CFakeGlobalAnalyse final : public IGlobalAnalyse {
public:
    CJournalSlots& j;
    explicit CFakeGlobalAnalyse(CJournalSlots& jj) : j(jj) {}
    IFichierGenerique* vpiGetFichier(const wchar_t*) override { return j.Note(0), nullptr; }
    bool vbFichierExiste(const wchar_t*) override { return j.Note(1), false; }
    IEnumerationVM* vpiGetEnumeration(const wchar_t*, const wchar_t*) override { return j.Note(2), nullptr; }
    ICombinaisonVM* vpiGetCombinaison(const wchar_t*, const wchar_t*) override { return j.Note(3), nullptr; }
    bool vbGetNomLogique(const wchar_t*, wchar_t*) override { return j.Note(4), false; }
};

// The numbers jump from 14 to 21 and from 21 to 84. The interface has to fill the slots between
// with operations that have a body, because the fake could not be instantiated with one left pure.
// Adding or removing such a filler moves the later numbers.
class CFakeSource final : public INQDataSourceDescription {
public:
    CJournalSlots& j;
    explicit CFakeSource(CJournalSlots& jj) : j(jj) {}
    const wchar_t* vpszGetNom() override { return j.Note(0), nullptr; }
    int vnGetNbRubrique() override { return j.Note(1), 0; }
    const wchar_t* vpszGetNomRubrique(int) override { return j.Note(2), nullptr; }
    int vnGetRubrique(const wchar_t*) override { return j.Note(3), 0; }
    uint32_t vdwGetExclusion(int) override { return j.Note(4), 0; }
    int vnGetTypeRubrique(int) override { return j.Note(5), 0; }
    int vnGetTailleRubrique(int) override { return j.Note(6), 0; }
    int vnGetDimensionRubrique(int) override { return j.Note(7), 0; }
    void vAddRef() override { j.Note(8); }
    void vRelease() override { j.Note(9); }
    int vnGetPartieEntiere(int) override { return j.Note(10), 0; }
    int vnGetPartieDecimale(int) override { return j.Note(11), 0; }
    IEnumerationVM* vpiGetEnumeration(int) override { return j.Note(12), nullptr; }
    ICombinaisonVM* vpiGetCombinaison(int) override { return j.Note(13), nullptr; }
    const wchar_t* vpszGetLocaleUnicode(int) override { return j.Note(14), nullptr; }
    const wchar_t* vpszGetIdentifiant() override { return j.Note(21), nullptr; }
    // First operation after the second gap. With one filler too few it would sit at 83, and the
    // row for 84 would report "slot 84 reached 85;".
    bool vbSetOption84(int) override { return j.Note(84), false; }
    const wchar_t* vpszGetExtension() override { return j.Note(85), nullptr; }
    bool vbSetNomLogique(const wchar_t*) override { return j.Note(86), false; }
    bool vbSetNomPhysique(const wchar_t*) override { return j.Note(87), false; }
    bool vbSetRepertoire(const wchar_t*) override { return j.Note(88), false; }
    bool vbSetExtension(const wchar_t*) override { return j.Note(89), false; }
};

// One journal serves the four fakes in turn: sVerifieSlots clears it before each row, so nothing
// recorded for one fake is counted for the next.
TEST(IAnalyse, EachOperationAtItsSlot) {
    CJournalSlots j;
    CFakeRubrique rubrique(j);
    // An empty string means that each row reached exactly its own operation. The arguments mirror
    // the parameter types, because AppelSlot builds the function type from them: V for a pointer,
    // a plain integer for an int.
    EXPECT_EQ(kvabitest::sVerifieSlots(&rubrique, j,
                                       {KV_SLOT(0), KV_SLOT(1), KV_SLOT(2), KV_SLOT(3), KV_SLOT(4, V, V), KV_SLOT(5),
                                        KV_SLOT(6), KV_SLOT(7), KV_SLOT(8), KV_SLOT(9, 0), KV_SLOT(10), KV_SLOT(11),
                                        KV_SLOT(12), KV_SLOT(13), KV_SLOT(14, 1), KV_SLOT(15)}),
              "");
    CFakeFichier fichier(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&fichier, j,
                                       {KV_SLOT(0), KV_SLOT(1), KV_SLOT(2), KV_SLOT(3), KV_SLOT(4), KV_SLOT(5, 0),
                                        KV_SLOT(6, P), KV_SLOT(7, P), KV_SLOT(8), KV_SLOT(9, 0), KV_SLOT(10, P)}),
              "");
    CFakeAnalyse analyse(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&analyse, j, {KV_SLOT(0, P), KV_SLOT(1, P)}), "");
    CFakeGlobalAnalyse globale(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&globale, j,
                                       {KV_SLOT(0, P), KV_SLOT(1, P), KV_SLOT(2, P, P), KV_SLOT(3, P, P),
                                        KV_SLOT(4, P, V)}),
              "");
}

TEST(INQDataSourceDescription, EachOperationAtItsSlot) {
    CJournalSlots j;
    CFakeSource source(j);
    // Only the operations that the fake overrides have a row. A row for 15 would find no override
    // to note it and would fail as "slot 15 reached;".
    EXPECT_EQ(kvabitest::sVerifieSlots(&source, j,
                                       {KV_SLOT(0), KV_SLOT(1), KV_SLOT(2, 0), KV_SLOT(3, P), KV_SLOT(4, 0),
                                        KV_SLOT(5, 0), KV_SLOT(6, 0), KV_SLOT(7, 0), KV_SLOT(8), KV_SLOT(9),
                                        KV_SLOT(10, 0), KV_SLOT(11, 0), KV_SLOT(12, 0), KV_SLOT(13, 0),
                                        KV_SLOT(14, 0), KV_SLOT(21), KV_SLOT(84, 1), KV_SLOT(85), KV_SLOT(86, P),
                                        KV_SLOT(87, P), KV_SLOT(88, P), KV_SLOT(89, P)}),
              "");
}

}  // namespace
