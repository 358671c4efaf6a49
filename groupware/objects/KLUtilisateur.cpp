/*
 * Resets and copies the two language objects field by field, which RAZObjet and CopieObjet in the
 * class template rely on; a field added to a class has to be added to both operations.
 */
#include "groupware/objects/KLUtilisateur.h"

void CKLUtilisateur::__RAZ() {
    m_sLogin = CXYString<wchar_t>();
    m_sNom = CXYString<wchar_t>();
    m_sPrenom = CXYString<wchar_t>();
    m_sMotPasse = CXYString<wchar_t>();
    m_sTelephone = CXYString<wchar_t>();
    m_sEmail = CXYString<wchar_t>();
    m_bActivationOk = 0;
    m_bSuperviseur = 0;
    m_sIDExterne = CXYString<wchar_t>();
}

// The base part is not assigned, so the target keeps its own reference count and takes over only
// the fields.
CKLUtilisateur& CKLUtilisateur::operator=(const CKLUtilisateur& cl) {
    if (this == &cl) return *this;
    m_sLogin = cl.m_sLogin;
    m_sNom = cl.m_sNom;
    m_sPrenom = cl.m_sPrenom;
    m_sMotPasse = cl.m_sMotPasse;
    m_sTelephone = cl.m_sTelephone;
    m_sEmail = cl.m_sEmail;
    m_bActivationOk = cl.m_bActivationOk;
    m_bSuperviseur = cl.m_bSuperviseur;
    m_sIDExterne = cl.m_sIDExterne;
    return *this;
}

void CKLOAuthParametres::__RAZ() {
    m_nIdentifiant = 0;
    m_nType = 0;
    // No property shows this word, so a reset is easily forgotten here.
    m_nMot = 0;
    m_sURLAuth = CXYString<wchar_t>();
    m_sNom = CXYString<wchar_t>();
    m_sClientID = CXYString<wchar_t>();
}

CKLOAuthParametres& CKLOAuthParametres::operator=(const CKLOAuthParametres& cl) {
    if (this == &cl) return *this;
    m_nIdentifiant = cl.m_nIdentifiant;
    m_nType = cl.m_nType;
    m_nMot = cl.m_nMot;
    m_sURLAuth = cl.m_sURLAuth;
    m_sNom = cl.m_sNom;
    m_sClientID = cl.m_sClientID;
    return *this;
}
