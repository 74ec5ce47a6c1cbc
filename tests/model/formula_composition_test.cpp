#include "model/chemical_formula.h"

#include "model/composition_vector.h"
#include "model/element_table.h"
#include "model/molar_mass.h"
#include "model/substance.h"
#include "support/named_rows.h"
#include "support/test_model_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

class FormulaComposition : public ::testing::Test {
protected:
    // The composition of symbols and counts, the charge in slot 0.
    CompositionVector Expected(const std::vector<std::pair<const char*, int>>& atoms, int charge = 0) {
        CompositionVector v;
        for (const auto& [symbol, count] : atoms) {
            const int row = host.GetElementTable().Find(symbol);
            EXPECT_GT(row, 0) << symbol;
            v.Set(row, v[row] + count);
        }
        v.Set(0, charge);
        return v;
    }

    double Mass(const char* symbol) {
        const ElementTable& table = host.GetElementTable();
        return table[table.Find(symbol)].GetMolarMass();
    }

    ScopedTestModelHost host;
};

struct CompositionCase {
    const char* text;
    std::vector<std::pair<const char*, int>> atoms;
    int charge;
};

TEST_F(FormulaComposition, FormulasThatParse) {
    const std::vector<CompositionCase> cases = {
        {"H2O", {{"H", 2}, {"O", 1}}, 0},
        {"Ca(OH)2", {{"Ca", 1}, {"O", 2}, {"H", 2}}, 0},
        {"(NH4)2SO4", {{"N", 2}, {"H", 8}, {"S", 1}, {"O", 4}}, 0},
        {"K4[Fe(CN)6]", {{"K", 4}, {"Fe", 1}, {"C", 6}, {"N", 6}}, 0},
        {"CuSO4&5H2O", {{"Cu", 1}, {"S", 1}, {"O", 9}, {"H", 10}}, 0},
        {"CuSO4,5H2O", {{"Cu", 1}, {"S", 1}, {"O", 9}, {"H", 10}}, 0},
        {"CuSO4\xB7"
         "5H2O",
         {{"Cu", 1}, {"S", 1}, {"O", 9}, {"H", 10}},
         0},
        {"CuSO_4&5H_2O", {{"Cu", 1}, {"S", 1}, {"O", 9}, {"H", 10}}, 0},
        {"SO_4^{2-}", {{"S", 1}, {"O", 4}}, -2},
        {"Fe^3+", {{"Fe", 1}}, 3},
        {"NH_4^+", {{"N", 1}, {"H", 4}}, 1},
        {"e^-", {}, -1},
        {"2H2O", {{"H", 2}, {"O", 1}}, 0},
        {"1.5H2O", {{"H", 2}, {"O", 1}}, 0},
        {"H2O(g)", {{"H", 2}, {"O", 1}}, 0},
        {"NaCl(s)", {{"Na", 1}, {"Cl", 1}}, 0},
        {"NaCl[s)", {{"Na", 1}, {"Cl", 1}}, 0},
        {"H2O)NaCl", {{"H", 2}, {"O", 1}}, 0},
        {"", {}, 0},
        {"2", {}, 0},
        // Longest symbol first, case-sensitive.
        {"Co", {{"Co", 1}}, 0},
        {"CO", {{"C", 1}, {"O", 1}}, 0},
        // A count after a hydrate separator multiplies the hydrate part, braced or not, and one after a
        // bracket the bracket's group.
        {"CuSO4&{5}H2O", {{"Cu", 1}, {"S", 1}, {"O", 9}, {"H", 10}}, 0},
        {"CuSO4&_{5}H2O", {{"Cu", 1}, {"S", 1}, {"O", 9}, {"H", 10}}, 0},
        {"CuSO4&5(H2O)", {{"Cu", 1}, {"S", 1}, {"O", 9}, {"H", 10}}, 0},
        {"CuSO4&(H2O)5", {{"Cu", 1}, {"S", 1}, {"O", 9}, {"H", 10}}, 0},
        {"Fe4[Fe(CN)6]3&14H2O", {{"Fe", 7}, {"C", 18}, {"N", 18}, {"H", 28}, {"O", 14}}, 0},
        {"((CH3)3C)2O", {{"C", 8}, {"H", 18}, {"O", 1}}, 0},
        // A hydrate part's count multiplies that part alone; a bracket's count the whole bracket.
        {"Al2O3&2SiO2&2H2O", {{"Al", 2}, {"Si", 2}, {"O", 9}, {"H", 4}}, 0},
        {"CaCl2&2MgCl2&12H2O", {{"Ca", 1}, {"Mg", 2}, {"Cl", 6}, {"H", 24}, {"O", 12}}, 0},
        {"Na2O&Al2O3&4SiO2&2H2O", {{"Na", 2}, {"Al", 2}, {"Si", 4}, {"O", 14}, {"H", 4}}, 0},
        {"K2SO4&Al2(SO4)3&24H2O", {{"K", 2}, {"Al", 2}, {"S", 4}, {"O", 40}, {"H", 48}}, 0},
        {"(CuSO4&5H2O)2", {{"Cu", 2}, {"S", 2}, {"O", 18}, {"H", 20}}, 0},
        {"((CuSO4&5H2O))2", {{"Cu", 2}, {"S", 2}, {"O", 18}, {"H", 20}}, 0},
        {"[Cu(H2O&NH3)2]", {{"Cu", 1}, {"H", 10}, {"N", 2}, {"O", 2}}, 0},
        {"[Fe&6H2O]2Cl3", {{"Fe", 2}, {"H", 24}, {"O", 12}, {"Cl", 3}}, 0},
        // A charge after a counted hydrate part belongs to that part.
        {"CuSO4&5H2O^+", {{"Cu", 1}, {"S", 1}, {"O", 9}, {"H", 10}}, 5},
        // A count after a charge multiplies the charge only.
        {"Fe^{3+}2", {{"Fe", 1}}, 6},
        {"Fe^-2", {{"Fe", 1}}, -2},
        {"Fe^2-", {{"Fe", 1}}, -2},
        {"Fe^{2-}", {{"Fe", 1}}, -2},
        {"Fe^+", {{"Fe", 1}}, 1},
        // A charge mark at the end carries nothing.
        {"Fe^", {{"Fe", 1}}, 0},
        {"Fe^{", {{"Fe", 1}}, 0},
        {"CuSO4&", {{"Cu", 1}, {"S", 1}, {"O", 4}}, 0},
        {"H2147483647", {{"H", 2147483647}}, 0},
    };
    for (const CompositionCase& c : cases) {
        SCOPED_TRACE(c.text);
        const ChemicalFormula formula(c.text);
        EXPECT_EQ(formula.GetComposition(), Expected(c.atoms, c.charge));
        EXPECT_FALSE(formula.HasParseError());
    }
}

TEST_F(FormulaComposition, FormulasThatDoNotParse) {
    const auto repeat = [](const std::string& piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    const std::vector<std::string> cases = {
        "NaCl(aq)",
        "NaCl(a)",
        "Xy",
        " H2O",
        "?H2O",
        "H2O x",
        // "." is no hydrate separator, and a count has no fraction.
        "CuSO4.5H2O",
        "H1.9O",
        "H2.",
        "CuSO4&0.5H2O",
        "Fe^2.5+",
        // A charge mark needs a number or a sign.
        "Fe^Cl",
        "Fe^{Cl}",
        "Fe^{}",
        "Fe^.",
        // A count with nothing of its own group to multiply: a mass number, a count opening a group, after
        // an empty group or a phase label, and a hydrate count with nothing after it.
        "_{12}C",
        "(2H2O)",
        "Na(2H2O)",
        "K3[2Fe(CN)6]",
        "Fe(2)",
        "H()2",
        "H2O(g)2",
        "CuSO4&(5H2O)",
        "CuSO4&5(s)",
        "(H2O&2)",
        "H2O&2",
        "&12)",
        "CuSO4&5(",
        "H2O,2",
        "H2O,2(g)",
        "CuSO4,5(s)",
        "NaCl,Xy",
        "CaSO4,0.5H2O",
        // Counts beyond an int, directly or by multiplying and adding.
        "H2147483648",
        "(H2147483647)2",
        "H2147483647H",
        "(H65536)65536",
        // More levels than the stack has, or groups nested deeper than it.
        "H" + repeat("(H", 32) + std::string(32, ')'),
        std::string(33, '(') + "H",
        std::string(100000, '(') + "H",
        "H" + repeat("&(", 50000),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        const ChemicalFormula formula(text);
        EXPECT_EQ(formula.GetComposition(), CompositionVector());
        EXPECT_TRUE(formula.HasParseError());
        EXPECT_EQ(formula.GetMolarMass(), 0.0);
        EXPECT_EQ(formula.GetMixtureMolarMass(), 0.0);
    }
}

// Formulas generated as trees (atoms and brackets with counts, nested, hydrate parts with and without counts
// at every level, a charge, a phase label, a leading coefficient), each written plain and with the display
// marks, with each of the three hydrate separators. The composition is the tree's, without the coefficient;
// the substance's molar mass takes the coefficient as the multiplier of everything before the first "," of
// the top level, and every other count as the composition does.
class FormulaTree {
public:
    FormulaTree(std::mt19937 random, bool marks, char separator, const ElementTable& table)
        : m_random(random), m_marks(marks), m_separator(separator), m_table(table) {
        const int coefficient = Pick(0, 2) == 0 ? Pick(2, 4) : 1;
        if (coefficient > 1)
            m_text += std::to_string(coefficient);
        CompositionVector first = Part(0);
        if (Pick(0, 3) == 0) {
            const int charge = Pick(0, 1) == 0 ? -Pick(1, 3) : Pick(1, 3);
            const std::string sign = charge < 0 ? "-" : "+";
            const std::string size = std::abs(charge) > 1 ? std::to_string(std::abs(charge)) : "";
            m_text += m_marks ? "^{" + size + sign + "}" : "^" + size + sign;
            first.Set(0, charge);
        }
        CompositionVector rest;
        for (int parts = Pick(0, 2); parts > 0; --parts)
            (m_separator == ',' ? rest : first) += HydratePart(0);
        if (Pick(0, 3) == 0)
            m_text += Pick(0, 1) == 0 ? "(s)" : "(g)";
        m_composition = CompositionVector::Sum(first, rest);
        m_substanceMass =
            GetMolarMassOf(CompositionVector::Sum(CompositionVector::Scale(coefficient, first), rest));
    }

    const std::string& Text() const { return m_text; }
    const CompositionVector& Composition() const { return m_composition; }
    double SubstanceMass() const { return m_substanceMass; }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    void Count(int n) {
        if (n > 1)
            m_text += m_marks ? "_{" + std::to_string(n) + "}" : std::to_string(n);
    }

    // One to three terms: atoms, and brackets below the third level, each with its count.
    CompositionVector Part(int depth) {
        CompositionVector part;
        for (int terms = Pick(1, 3); terms > 0; --terms) {
            const int count = Pick(0, 2) == 0 ? Pick(2, 12) : 1;
            if (depth < 3 && Pick(0, 3) == 0) {
                const bool square = Pick(0, 1) == 0;
                m_text += square ? "[" : "(";
                CompositionVector group = Part(depth + 1);
                for (int parts = Pick(0, 2); parts > 0; --parts)
                    group += HydratePart(depth + 1);
                m_text += square ? "]" : ")";
                Count(count);
                part += CompositionVector::Scale(count, group);
            } else {
                static const char* const kSymbols[] = {"H", "C",  "N",  "O",  "S",  "P",  "Cl", "Na",
                                                       "K", "Cu", "Fe", "Al", "Si", "Ca", "Mg"};
                const char* symbol = kSymbols[Pick(0, std::size(kSymbols) - 1)];
                m_text += symbol;
                Count(count);
                const int row = m_table.Find(symbol);
                part.Set(row, part[row] + count);
            }
        }
        return part;
    }

    // A separator, the part's count if it has one (with the marks braced, as &{5}H2O is drawn), the part.
    CompositionVector HydratePart(int depth) {
        m_text += m_separator;
        const int count = Pick(0, 1) == 0 ? Pick(2, 12) : 1;
        if (count > 1)
            m_text += m_marks ? "{" + std::to_string(count) + "}" : std::to_string(count);
        return CompositionVector::Scale(count, Part(depth));
    }

    std::mt19937 m_random;
    const bool m_marks;
    const char m_separator;
    const ElementTable& m_table;
    std::string m_text;
    CompositionVector m_composition;
    double m_substanceMass = 0.0;
};

TEST_F(FormulaComposition, GeneratedFormulasReadAsTheirTrees) {
    std::mt19937 random(34);
    for (int i = 0; i < 1500; ++i) {
        const std::mt19937 tree = random;
        random.discard(1000);
        for (const bool marks : {false, true}) {
            for (const char separator : {'&', ',', '\xB7'}) {
                const FormulaTree expected(tree, marks, separator, host.GetElementTable());
                const ChemicalFormula formula(expected.Text());
                ASSERT_EQ(formula.GetComposition(), expected.Composition()) << expected.Text();
                CSubstance substance;
                substance.SetFormula(expected.Text());
                ASSERT_DOUBLE_EQ(substance.GetMolarMass(), expected.SubstanceMass()) << expected.Text();
            }
        }
    }
}

// Texts of the notation's pieces, most of them refused. A count never reaches what stands before a bracket
// or a hydrate separator: P(G) and P&G parse exactly when (G) and &G do, and no formula that parses holds an
// element whose symbol the text does not name (a count left multiplying nothing counts every element).
TEST_F(FormulaComposition, ACountNeverReachesWhatStandsBeforeIt) {
    const std::vector<std::string> pieces = {"H",   "O", "C", "S", "Cu", "Fe", "e", "2",    "5",
                                             "12",  "(", ")", "[", "]",  "&",  ",", "\xB7", "(g)",
                                             "(s)", "{", "}", "_", "^",  "+",  "-"};
    const ElementTable& table = host.GetElementTable();
    std::mt19937 random(29);
    for (int i = 0; i < 4000; ++i) {
        std::string group;
        for (int k = std::uniform_int_distribution<int>(0, 7)(random); k > 0; --k)
            group += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        for (const std::string& part : {"(" + group + ")", "&" + group}) {
            const ChemicalFormula alone(part);
            ASSERT_TRUE(alone.HasParseError() || NamesEveryRowItCounts(part, alone.GetComposition(), table))
                << part;
            for (const char* before : {"Na", "CuSO4"}) {
                const ChemicalFormula whole(before + part);
                whole.GetComposition();
                ASSERT_EQ(whole.HasParseError(), alone.HasParseError()) << before + part;
            }
        }
    }
}

TEST_F(FormulaComposition, TheStackAndNestingBoundsStillLeaveRoomForRealFormulas) {
    std::string groups = "H";
    for (int i = 0; i < 31; ++i)
        groups += "(H";
    groups += std::string(31, ')');
    const ChemicalFormula fullStack(groups);
    EXPECT_EQ(fullStack.GetComposition(), Expected({{"H", 32}}));
    EXPECT_FALSE(fullStack.HasParseError());

    const ChemicalFormula nested(std::string(32, '(') + "H" + std::string(32, ')'));
    EXPECT_EQ(nested.GetComposition(), Expected({{"H", 1}}));
    EXPECT_FALSE(nested.HasParseError());

    // Hydrate parts follow one another and never nest.
    std::string parts;
    for (int i = 0; i < 10000; ++i)
        parts += "&2H";
    const ChemicalFormula manyParts(parts);
    EXPECT_EQ(manyParts.GetComposition(), Expected({{"H", 20000}}));
    EXPECT_FALSE(manyParts.HasParseError());
}

TEST_F(FormulaComposition, ParseNumber) {
    struct Case {
        const char* text;
        double value;
        int length;
    };
    const std::vector<Case> cases = {
        {"12.5x", 12.5, 4}, {"7", 7.0, 1}, {"3.", 3.0, 2}, {"0.25.5", 0.25, 4}, {"+2", 1.0, 1},
        {"-", -1.0, 1},     {"x", 0.0, 0}, {"", 0.0, 0},   {".5", 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int length = -1;
        EXPECT_EQ(ChemicalFormula::ParseNumber(c.text, length), c.value);
        EXPECT_EQ(length, c.length);
    }
    int length = 0;
    EXPECT_EQ(ChemicalFormula::ParseNumber(std::string(400, '9'), length), HUGE_VAL);
    EXPECT_EQ(length, 400);
}

TEST_F(FormulaComposition, MolarMass) {
    const double water = 2 * Mass("H") + Mass("O");
    const double salt = Mass("Na") + Mass("Cl");
    EXPECT_DOUBLE_EQ(ChemicalFormula("H2O").GetMolarMass(), water);
    EXPECT_DOUBLE_EQ(ChemicalFormula("2NaCl").GetMolarMass(), salt);
    EXPECT_DOUBLE_EQ(ChemicalFormula("SO_4^{2-}").GetMolarMass(), Mass("S") + 4 * Mass("O"));
    EXPECT_DOUBLE_EQ(ChemicalFormula("e^-").GetMolarMass(), 0.0);
    EXPECT_EQ(ChemicalFormula("").GetMolarMass(), 0.0);
}

TEST_F(FormulaComposition, MixtureMolarMass) {
    const double water = 2 * Mass("H") + Mass("O");
    const double salt = Mass("Na") + Mass("Cl");
    struct Case {
        const char* text;
        double mass;
    };
    const std::vector<Case> cases = {
        {"NaCl,2H2O", salt + 2 * water},
        {"2NaCl", 2 * salt},
        {"NaCl,0H2O", salt + water},
        {",,NaCl,", salt},
        {"", 0.0},
        // Read as the composition reads it: a text it refuses has no mass, not that of its other parts.
        {"NaCl,0.5H2O", 0.0},
        {"NaCl,Xy,H2O", 0.0},
        {"NaCl, 2H2O", 0.0},
        {"Al2O3,2SiO2,2H2O", 2 * Mass("Al") + 2 * Mass("Si") + 9 * Mass("O") + 4 * Mass("H")},
        // The leading multiplier takes everything before the first "," outside brackets; it is whole.
        {"2CuSO4&5H2O", 2 * (Mass("Cu") + Mass("S") + 4 * Mass("O") + 5 * water)},
        {"(NaCl,2H2O)3", 3 * (salt + 2 * water)},
        {"1.5H2O", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ChemicalFormula formula(c.text);
        EXPECT_DOUBLE_EQ(formula.GetMixtureMolarMass(), c.mass);
        EXPECT_FALSE(formula.HasParseError());
    }
}

TEST_F(FormulaComposition, ParseErrorStaysUntilTheTextIsSetAgain) {
    ChemicalFormula formula("Xy2");
    EXPECT_EQ(formula.GetMolarMass(), 0.0);
    ASSERT_EQ(host.GetElementTable().AddElement("Xy", "", "", 10.0, 1), ElementTable::kFirstMoietyRow);

    // The table now knows the moiety, but the formula keeps its error until it is set again.
    const CompositionVector composition = formula.GetComposition();
    EXPECT_EQ(composition[ElementTable::kFirstMoietyRow], 2);
    EXPECT_TRUE(formula.HasParseError());
    EXPECT_EQ(formula.GetMolarMass(), 0.0);

    formula.SetText("Xy2");
    EXPECT_DOUBLE_EQ(formula.GetMolarMass(), 20.0);
    EXPECT_EQ(ChemicalFormula("Na3Xy").GetComposition(), Expected({{"Na", 3}, {"Xy", 1}}));
}

TEST_F(FormulaComposition, Phase) {
    struct Case {
        const char* text;
        int phase;
    };
    const std::vector<Case> cases = {
        {"NaCl(s)", ChemicalFormula::kPhaseSolid}, {"NaCl(a)", ChemicalFormula::kPhaseAqueous},
        {"H2O(g)", ChemicalFormula::kPhaseGas},    {"NaCl", ChemicalFormula::kPhaseNone},
        {"", ChemicalFormula::kPhaseNone},         {"X(a)(g)(s)", ChemicalFormula::kPhaseSolid},
        {"X(a)(g)", ChemicalFormula::kPhaseGas},   {"NaCl(aq)", ChemicalFormula::kPhaseNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ChemicalFormula(c.text).GetPhase(), c.phase);
    }
    const ChemicalFormula aqueous("NaCl(a)");
    aqueous.GetComposition();
    EXPECT_TRUE(aqueous.HasParseError());
}

} // namespace
