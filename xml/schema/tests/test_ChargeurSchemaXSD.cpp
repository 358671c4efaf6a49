// The manager's schema loads: by value through the manager's interface, and
// the cache by name.
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "xml/gestion/GestionnaireXML.h"
#include "xml/schema/ChargeurSchemaXSD.h"
#include "xml/schema/tests/FixtureSchemaXSD.h"

class ChargeurSchemaXSD : public FixtureSchemaXSD {
protected:
    void SetUp() override {
        FixtureSchemaXSD::SetUp();
        CChargeurSchemaXSD::s_Installe();
        Ecrit(Chemin("s.xsd"), std::string("<xs:schema ") + szXS + "><xs:element name='e'/></xs:schema>");
        // Differs from the first file by case alone. Where the file system ignores case this
        // rewrites the same file, with the same content, so both names still load.
        Ecrit(Chemin("S.xsd"), std::string("<xs:schema ") + szXS + "><xs:element name='e'/></xs:schema>");
        // The prefix x is bound to no namespace, so the type cannot be resolved and the schema
        // does not compile.
        Ecrit(Chemin("faux.xsd"), std::string("<xs:schema ") + szXS + "><xs:element name='e' type='x:y'/></xs:schema>");
    }
};

TEST_F(ChargeurSchemaXSD, CacheByExactNameWhileHeld) {
    const std::wstring s1 = Large(Chemin("s.xsd")), s2 = Large(Chemin("S.xsd"));
    // The cache is shared by the whole process, so the counts are compared with the number of
    // entries found at the start and not with zero.
    const size_t n0 = CChargeurSchemaXSD::s_nGetNbEnCache();
    CXErrorModule err;
    CDocumentXSD* a = CChargeurSchemaXSD::s_pclChargeXSDMemoire(s1.c_str(), nullptr, &err);
    ASSERT_TRUE(a) << (err.pszGetSystemErrorMessage() ? "sys" : "no sys") << err.nGetUserErrorCode();
    CDocumentXSD* b = CChargeurSchemaXSD::s_pclChargeXSDMemoire(s1.c_str(), nullptr, &err);
    EXPECT_EQ(a, b);
    // Two loads of one name share a single entry, and each still gives a reference to release.
    EXPECT_EQ(CChargeurSchemaXSD::s_nGetNbEnCache(), n0 + 1);
    CDocumentXSD* c = CChargeurSchemaXSD::s_pclChargeXSDMemoire(s2.c_str(), nullptr, &err);
    ASSERT_TRUE(c);
    EXPECT_NE(a, c);  // names compared exactly
    EXPECT_EQ(CChargeurSchemaXSD::s_nGetNbEnCache(), n0 + 2);

    // A particle keeps the schema cached after the documents are released.
    IElementXSD* pi = a->piTrouveElement("e", nullptr);
    // Both references on the first schema go, yet its entry stays because pi holds it. The second
    // schema has no particle and leaves the cache: n0 + 2 becomes n0 + 1.
    a->ReleaseRef();
    b->ReleaseRef();
    c->ReleaseRef();
    EXPECT_EQ(CChargeurSchemaXSD::s_nGetNbEnCache(), n0 + 1);
    // A load by name finds the entry that the particle alone was holding, and gives the same
    // document back.
    CDocumentXSD* d = CChargeurSchemaXSD::s_pclChargeXSDMemoire(s1.c_str(), nullptr, &err);
    EXPECT_EQ(d, a);
    d->ReleaseRef();
    // The last hold: with d already released, dropping the particle empties the entry.
    pi->ReleaseRef();
    EXPECT_EQ(CChargeurSchemaXSD::s_nGetNbEnCache(), n0);

    CXErrorModule errFaux;
    const std::wstring sFaux = Large(Chemin("faux.xsd"));
    // A failed load returns null and must leave no entry behind, or a later load of that name
    // would find it.
    EXPECT_FALSE(CChargeurSchemaXSD::s_pclChargeXSDMemoire(sFaux.c_str(), nullptr, &errFaux));
    EXPECT_EQ(errFaux.nGetUserErrorCode(), kXML_ERR_SCHEMA_INVALIDE);
    EXPECT_EQ(CChargeurSchemaXSD::s_nGetNbEnCache(), n0);
}

TEST_F(ChargeurSchemaXSD, ManagerLoadsSchemasFromAValue) {
    CGestionnaireXML* pGestionnaire = new CGestionnaireXML;
    CAny clTexte;
    const std::string s = std::string("<xs:schema ") + szXS + " targetNamespace='urn:v'/>";
    const std::wstring ws = Large(s);
    clTexte.SetPSTRX(ws.c_str());
    CXErrorModule err;
    // The value holds the schema text itself, not a path, as eSourceXML_Contenu says.
    IDocumentXSD* pi = pGestionnaire->piChargeSchema(clTexte, IGestionnaireXML::eSourceXML_Contenu, nullptr, 0, &err);
    ASSERT_TRUE(pi) << err.nGetUserErrorCode() << " " << (err.pszGetSystemErrorMessage() ? std::string(err.pszGetSystemErrorMessage(), err.pszGetSystemErrorMessage() + wcslen(err.pszGetSystemErrorMessage())) : "");
    EXPECT_STREQ(pi->pszGetTargetNamespace(), "urn:v");
    pi->ReleaseRef();
    CAny clFaux;
    // Not even well-formed XML, since its attributes have no values; the error code is the same as
    // for a schema that does not compile.
    clFaux.SetPSTRX(L"<pas un schéma/>");
    CXErrorModule errFaux;
    EXPECT_FALSE(pGestionnaire->piChargeSchema(clFaux, IGestionnaireXML::eSourceXML_Contenu, nullptr, 0, &errFaux));
    EXPECT_EQ(errFaux.nGetUserErrorCode(), kXML_ERR_SCHEMA_INVALIDE);
    pGestionnaire->Release();
}
