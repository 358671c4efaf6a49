"""Seeds of fuzz_ExecutionSQL: queries as applications write them over the
target's database (ARTICLE: IDArticle, Libelle, PRICE_1 to PRICE_3, Remise,
Note, Ville, CP; COMMANDE: IDCommande, IDArticle, Jour, Quantite, Detail in
JSON), in UTF-8: filters, joins, groups, orders, subqueries, unions, NULLs,
accented texts, dates and the SQL/JSON functions."""


def seeds():
    requetes = {
        "tout": "SELECT * FROM ARTICLE",
        "filtre_tri": "SELECT IDArticle, Libelle FROM ARTICLE WHERE PRICE_1 > 20 ORDER BY Libelle DESC",
        "accent": "SELECT Libelle FROM ARTICLE WHERE Libelle = 'Étagère' OR Ville LIKE 'N%mes'",
        "prefixe_cle": "SELECT a.IDArticle, c.Jour FROM ARTICLE a JOIN COMMANDE c ON c.IDArticle = a.IDArticle "
                       "WHERE a.Libelle LIKE 'Ét%' ORDER BY a.Libelle DESC",
        "entre_textes_cle": "SELECT IDArticle FROM ARTICLE WHERE Libelle >= 'C' AND Libelle < 'É' AND CP > 0",
        "nulls": "SELECT IDArticle, COALESCE(Remise, 0), Note IS NULL FROM ARTICLE WHERE PRICE_2 IS NULL",
        "operandes_null": "SELECT IDArticle, PRICE_2 + NULL, NULL * CP, - NULL, Note || NULL, NULL + NULL FROM ARTICLE "
                          "WHERE Remise - NULL IS NULL OR NULL / PRICE_1 > 0",
        "entre_dans": "SELECT IDArticle FROM ARTICLE WHERE CP BETWEEN 29 AND 75 AND IDArticle IN (1, 3, 5)",
        "groupe": "SELECT Libelle, COUNT(*), SUM(PRICE_1), AVG(Remise) FROM ARTICLE GROUP BY Libelle "
                  "HAVING COUNT(*) > 1",
        "jointure": "SELECT a.Libelle, c.Quantite, c.Jour FROM ARTICLE a INNER JOIN COMMANDE c "
                    "ON a.IDArticle = c.IDArticle ORDER BY c.Jour",
        "jointure_externe": "SELECT a.IDArticle, c.IDCommande FROM ARTICLE a LEFT OUTER JOIN COMMANDE c "
                            "ON c.IDArticle = a.IDArticle WHERE c.IDCommande IS NULL",
        "externes_imbriquees": "SELECT a.IDArticle, c.IDCommande, b.Libelle FROM ARTICLE a LEFT JOIN (COMMANDE c "
                               "JOIN ARTICLE b ON b.IDArticle = c.IDArticle) ON c.IDArticle = a.IDArticle AND a.CP > 10",
        "externes_completes": "SELECT a.IDArticle, c.IDCommande, b.IDArticle FROM ARTICLE a FULL OUTER JOIN COMMANDE c "
                              "ON c.IDArticle = a.IDArticle FULL OUTER JOIN ARTICLE b ON b.IDArticle = c.Quantite "
                              "WHERE a.Remise IS NULL OR b.Note IS NULL",
        "externe_sous_requete": "SELECT s.IDArticle, c.Jour FROM (SELECT IDArticle, Ville FROM ARTICLE WHERE PRICE_1 > 5) s "
                                "RIGHT JOIN COMMANDE c ON c.IDArticle = s.IDArticle AND s.Ville <> 'Nîmes'",
        "produit": "SELECT a.IDArticle, b.IDArticle FROM ARTICLE a, ARTICLE b WHERE a.CP = b.CP AND a.IDArticle < b.IDArticle",
        "sous_requete": "SELECT Libelle FROM ARTICLE WHERE IDArticle IN (SELECT IDArticle FROM COMMANDE WHERE Quantite > 0)",
        "correlee": "SELECT a.Libelle, (SELECT COUNT(*) FROM COMMANDE c WHERE c.IDArticle = a.IDArticle) FROM ARTICLE a",
        "existe": "SELECT IDArticle FROM ARTICLE a WHERE NOT EXISTS (SELECT 1 FROM COMMANDE c WHERE c.IDArticle = a.IDArticle)",
        "union": "SELECT Ville FROM ARTICLE WHERE CP < 50 UNION SELECT Libelle FROM ARTICLE ORDER BY 1",
        "union_all_limite": "SELECT IDArticle FROM ARTICLE UNION ALL SELECT IDArticle FROM COMMANDE ORDER BY IDArticle "
                            "LIMIT 3 OFFSET 1",
        "top_distinct": "SELECT DISTINCT TOP 3 Ville FROM ARTICLE ORDER BY Ville",
        "cas": "SELECT IDArticle, CASE WHEN Remise IS NULL THEN 'sans' WHEN Remise > 4 THEN 'forte' ELSE 'faible' END "
               "FROM ARTICLE",
        "textes": "SELECT UPPER(Libelle), LOWER(Ville), SUBSTRING(Libelle, 2, 3), LEN(Note), Libelle || '-' || Ville "
                  "FROM ARTICLE",
        "calcul": "SELECT IDArticle, PRICE_1 * (100 - Remise) / 100, ROUND(PRICE_3 / 7, 2) FROM ARTICLE "
                  "WHERE PRICE_1 <> 0",
        "dates": "SELECT IDCommande, YEAR(Jour), MONTH(Jour), TO_CHAR(Jour, 'DD/MM/YYYY') FROM COMMANDE "
                 "WHERE Jour >= '20000101'",
        "json_valeur": "SELECT IDCommande, JSON_VALUE(Detail, '$.client'), JSON_VALUE(Detail, 'lax $.lignes[1]' "
                       "RETURNING FLOAT DEFAULT 0 ON EMPTY NULL ON ERROR) FROM COMMANDE",
        "json_requete": "SELECT JSON_QUERY(Detail, '$[*].a' WITH CONDITIONAL WRAPPER EMPTY ARRAY ON ERROR) FROM COMMANDE",
        "json_existe": "SELECT IDCommande FROM COMMANDE WHERE JSON_EXISTS(Detail, 'strict $.urgent ? (@ == true)' "
                       "FALSE ON ERROR)",
        "json_construit": "SELECT JSON_OBJECT('id' VALUE IDArticle, 'note' VALUE Note ABSENT ON NULL), "
                          "JSON_ARRAY(PRICE_1, PRICE_2 NULL ON NULL) FROM ARTICLE",
        "json_est": "SELECT IDCommande, Detail IS JSON, Detail IS JSON OBJECT FROM COMMANDE",
        "avec": "WITH chers AS (SELECT IDArticle, PRICE_1 FROM ARTICLE WHERE PRICE_1 > 40) "
                "SELECT c.IDArticle FROM chers c ORDER BY c.PRICE_1",
        "like_null": "SELECT IDArticle, Ville LIKE NULL FROM ARTICLE WHERE Libelle NOT LIKE NULL "
                     "OR Ville LIKE 'N%' ESCAPE NULL OR NOT (Note LIKE NULL) OR CP > 70",
        "in_sous_requete_null": "SELECT IDArticle FROM ARTICLE WHERE NOT (Remise IN (SELECT Remise FROM ARTICLE)) "
                                "OR Note IN (SELECT Note FROM ARTICLE WHERE Remise IS NULL)",
        "erreur_colonne": "SELECT Inconnue FROM ARTICLE",
        "erreur_syntaxe": "SELECT FROM WHERE",
    }
    return {nom: texte.encode("utf-8") for nom, texte in requetes.items()}
