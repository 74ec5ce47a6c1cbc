// Reading a formula's composition: a recursive reader over the formula stack, and the masses built on it.
#include "model/chemical_formula.h"

#include "model/composition_vector.h"
#include "model/element_table.h"
#include "model/formula_stack.h"
#include "model/model_host.h"
#include "model/molar_mass.h"
#include "model/text_utils.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <limits>

namespace {

// The middle dot of Windows-1252.
constexpr char kMiddleDot = '\xB7';

// Brackets and hydrate parts nest no deeper than the stack has levels.
constexpr int kMaxNesting = FormulaStack::kMaxDepth;

bool IsHydrateSeparator(char c) {
    return c == '&' || c == ',' || c == kMiddleDot;
}

bool At(std::string_view text, std::size_t cursor, char c) {
    return cursor < text.size() && text[cursor] == c;
}

// "(g)", "(s)", "[g)" or "[s)" at the cursor.
bool IsPhaseLabel(std::string_view text, std::size_t cursor) {
    return cursor + 2 < text.size() && (text[cursor + 1] == 'g' || text[cursor + 1] == 's') &&
           text[cursor + 2] == ')';
}

// A whole number used as a multiplier or a charge: a run of digits, or a lone sign (+1, -1). A number with
// a decimal point, a run too large for an int, or anything else is no count, and the formula does not parse.
bool ReadCount(std::string_view text, std::size_t& cursor, int& value) {
    if (At(text, cursor, '+') || At(text, cursor, '-')) {
        value = text[cursor] == '+' ? 1 : -1;
        ++cursor;
        return true;
    }
    std::size_t end = cursor;
    long long n = 0;
    while (end < text.size() && IsDigit(text[end])) {
        n = n * 10 + (text[end] - '0');
        if (n > INT_MAX)
            return false;
        ++end;
    }
    if (end == cursor || At(text, end, '.'))
        return false;
    value = static_cast<int>(n);
    cursor = end;
    return true;
}

bool FitsInt(long long n) {
    return n >= INT_MIN && n <= INT_MAX;
}

// The stack's folds, refused when a count would leave the range of an int.
bool PopAdd(FormulaStack& stack) {
    const int depth = stack.GetDepth();
    if (depth > 1) {
        const CompositionVector& below = stack.GetLevel(depth - 2);
        const CompositionVector& top = stack.GetLevel(depth - 1);
        const int size = std::max(below.GetSize(), top.GetSize());
        for (int i = 0; i < size; ++i) {
            if (!FitsInt(static_cast<long long>(below[i]) + top[i]))
                return false;
        }
    }
    stack.PopAdd();
    return true;
}

bool PopMultiply(FormulaStack& stack) {
    const int depth = stack.GetDepth();
    if (depth > 1) {
        const CompositionVector& below = stack.GetLevel(depth - 2);
        const CompositionVector& top = stack.GetLevel(depth - 1);
        for (int i = 0; i < below.GetSize(); ++i) {
            if (!FitsInt(static_cast<long long>(below[i]) * top[i]))
                return false;
        }
    }
    stack.PopMultiply();
    return true;
}

// Adds the levels above base into the level at base.
bool Fold(FormulaStack& stack, int base) {
    while (stack.GetDepth() > base) {
        if (!PopAdd(stack))
            return false;
    }
    return true;
}

bool IsClosingBracket(char c) {
    return c == ')' || c == ']';
}

// Reads a formula by its grammar onto the formula stack:
//
//   group = part { separator [count] part }    ended by a closing bracket, which it takes, or the text's end
//   part  = { term }                           ended by a separator, a closing bracket or the text's end,
//                                              none of which it takes
//   term  = atom {count} | "(" group ")" {count} | charge {count} | phase label | electron | mark
//
// The rules, each held by the walk itself:
// - A count follows a term or a separator and multiplies that term, or the hydrate part that follows the
//   separator, and nothing else. A count anywhere else (opening a group or a part, after a phase label, the
//   electron or an empty bracket) has nothing to multiply, and neither has a separator's count whose part
//   holds nothing: the formula does not parse.
// - A hydrate part ends at the next separator of its own level, at the closing bracket of the group it
//   stands in (which then closes that group) or at the end of the text. So a bracket's count multiplies
//   everything inside the bracket, its hydrate parts included, and a part's count never reaches the next
//   part.
// - Either closing bracket closes either opening one; at the top level one ends the formula.
// - A group, a part and a term are each left on the stack as one level, or none when they hold nothing;
//   a term first adds the terms before it together, so a part holds at most two levels of its own.
// - Read for the mixture molar mass, the top level's counts are the mixture's multipliers: a leading number
//   multiplies everything before the first top-level "," (and then must have something to multiply), and
//   that number or a "," part's count of 0 counts once. Everything else is read as for the composition.
//
// Each step moves the cursor past what it reads and answers false when the formula does not parse.
class GroupReader {
public:
    GroupReader(std::string_view text, std::size_t& cursor, FormulaStack& stack, const ElementTable& table,
                bool mixture)
        : m_text(text), m_cursor(cursor), m_stack(stack), m_table(table), m_mixture(mixture) {}

    bool ReadGroup(int nesting) {
        if (nesting > kMaxNesting)
            return false;
        const int base = m_stack.GetDepth() + 1;
        Span lead{false, base};
        if (m_mixture && nesting == 0 && !OpenCount(lead, 0, nesting))
            return false;
        for (char separator = 0;; separator = m_text[m_cursor++]) {
            if (!ReadPart(lead.counted ? lead.base : base, separator, nesting))
                return false;
            const bool ends = AtEnd() || IsClosingBracket(m_text[m_cursor]);
            if (lead.counted && (ends || m_text[m_cursor] == ',') && !CloseCount(lead))
                return false;
            if (ends)
                break;
        }
        if (!AtEnd())
            ++m_cursor;
        return Fold(m_stack, base);
    }

private:
    // Levels from base up belong to one part, term or count's reach; counted: a multiplier level stands just
    // below base and multiplies them when the span closes.
    struct Span {
        bool counted;
        int base;
    };

    // A part: after a separator, its count if one follows (braced or not: &5H2O, &{5}H2O), then its terms.
    // The parts before it, from outer up, are added together first.
    bool ReadPart(int outer, char separator, int nesting) {
        if (!Fold(m_stack, outer))
            return false;
        Span part{false, m_stack.GetDepth() + 1};
        if (separator != 0) {
            while (Skip('{')) {
            }
            if (!OpenCount(part, separator, nesting))
                return false;
        }
        while (!AtEnd() && !IsHydrateSeparator(m_text[m_cursor]) && !IsClosingBracket(m_text[m_cursor])) {
            if (!ReadTerm(part.base, nesting))
                return false;
        }
        return Fold(m_stack, part.base) && (!part.counted || CloseCount(part));
    }

    // A count at the cursor opens a span it multiplies: the top level's counts in a mixture reading are the
    // mixture's multipliers (see above).
    bool OpenCount(Span& span, char separator, int nesting) {
        if (AtEnd() || !IsDigit(m_text[m_cursor]))
            return true;
        int n = 0;
        if (!ReadCount(m_text, m_cursor, n))
            return false;
        if (m_mixture && nesting == 0 && n == 0 && (separator == 0 || separator == ','))
            n = 1;
        if (!PushMultiplier(n))
            return false;
        span = {true, m_stack.GetDepth() + 1};
        return true;
    }

    // Adds the span's levels together and multiplies them by its count, which must have something to
    // multiply.
    bool CloseCount(Span& span) {
        span.counted = false;
        return Fold(m_stack, span.base) && m_stack.GetDepth() == span.base && PopMultiply(m_stack);
    }

    bool ReadTerm(int base, int nesting) {
        const char c = m_text[m_cursor];
        if (IsDigit(c))
            return false;
        if (c == '(' || c == '[')
            return ReadBracket(base, nesting);
        if (c == '^')
            return ReadCharge(base);
        if (c == '_' || c == '{' || c == '}') {
            ++m_cursor;
            return true;
        }
        return ReadAtom(base);
    }

    // A bracketed group and its counts; or a phase label ("(g)", "(s)", "[g)", "[s)"), passed over, which
    // nothing counts.
    bool ReadBracket(int base, int nesting) {
        if (IsPhaseLabel(m_text, m_cursor)) {
            m_cursor += 3;
            return true;
        }
        if (!Fold(m_stack, base))
            return false;
        ++m_cursor;
        const int depth = m_stack.GetDepth();
        return ReadGroup(nesting + 1) && (m_stack.GetDepth() == depth || ReadCounts());
    }

    // A charge, on a level of its own, and its counts: ^3+, ^{2-}, ^-, ^+2 ...
    bool ReadCharge(int base) {
        ++m_cursor;
        Skip('{');
        if (AtEnd())
            return true;
        int n = 0;
        if (!ReadCount(m_text, m_cursor, n))
            return false;
        Skip('+');
        if (Skip('-'))
            n = -n;
        Skip('^');
        if (!Fold(m_stack, base))
            return false;
        m_stack.PushAtom(0, n);
        if (m_stack.HasOverflowed())
            return false;
        Skip('}');
        return ReadCounts();
    }

    // An element or moiety symbol and its counts. The electron adds nothing (a charge is written with "^"),
    // and nothing counts it.
    bool ReadAtom(int base) {
        int length = 1;
        const int row = m_table.MatchSymbol(m_text.substr(m_cursor), length);
        if (row == -1)
            return false;
        m_cursor += static_cast<std::size_t>(length);
        if (row == 0)
            return true;
        if (!Fold(m_stack, base))
            return false;
        m_stack.PushAtom(row, 1);
        return !m_stack.HasOverflowed() && ReadCounts();
    }

    // The counts right after a term, braced or not (H2, H_{2}, (OH)2): each multiplies the term.
    bool ReadCounts() {
        for (;;) {
            while (Skip('{') || Skip('}')) {
            }
            if (AtEnd() || !IsDigit(m_text[m_cursor]))
                return true;
            int n = 0;
            if (!ReadCount(m_text, m_cursor, n) || !PushMultiplier(n) || !PopMultiply(m_stack))
                return false;
        }
    }

    bool PushMultiplier(int n) {
        m_stack.PushMultiplier(n);
        return !m_stack.HasOverflowed();
    }

    bool AtEnd() const { return m_cursor >= m_text.size(); }

    // Moves past the character when it stands at the cursor.
    bool Skip(char c) {
        if (!At(m_text, m_cursor, c))
            return false;
        ++m_cursor;
        return true;
    }

    std::string_view m_text;
    std::size_t& m_cursor;
    FormulaStack& m_stack;
    const ElementTable& m_table;
    const bool m_mixture;
};

} // namespace

double ChemicalFormula::ParseNumber(std::string_view text, int& length) {
    length = 0;
    if (text.empty())
        return 0.0;
    if (text[0] == '+' || text[0] == '-') {
        length = 1;
        return text[0] == '+' ? 1.0 : -1.0;
    }
    std::size_t end = 0;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    if (end == 0)
        return 0.0;
    if (At(text, end, '.')) {
        ++end;
        while (end < text.size() && IsDigit(text[end]))
            ++end;
    }
    length = static_cast<int>(end);
    double value = 0.0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + end, value);
    (void)ptr;
    if (error == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity();
    return value;
}

int ChemicalFormula::MatchSymbol(std::string_view text, int& length) {
    return GetModelHost().GetElementTable().MatchSymbol(text, length);
}

bool ChemicalFormula::ParseGroup(std::string_view text, std::size_t& cursor, FormulaStack& stack, int nesting,
                                 const ElementTable& table, Reading reading) {
    return GroupReader(text, cursor, stack, table, reading == Reading::Mixture).ReadGroup(nesting);
}

bool ChemicalFormula::Read(Reading reading, const ElementTable& table, FormulaStack& stack) const {
    std::string text;
    text.reserve(m_source.size());
    for (char c : m_source) {
        if (c != '_')
            text += c;
    }
    // The leading coefficient counts for nothing in the composition; the mixture reading takes it as the
    // multiplier of its first part.
    std::size_t cursor = 0;
    if (reading == Reading::Composition && !text.empty() && IsDigit(text[0])) {
        int length = 0;
        ParseNumber(text, length);
        cursor = static_cast<std::size_t>(length);
    }
    return ParseGroup(text, cursor, stack, 0, table, reading);
}

CompositionVector ChemicalFormula::GetComposition() const {
    return GetCompositionIn(GetModelHost().GetElementTable());
}

CompositionVector ChemicalFormula::GetCompositionIn(const ElementTable& table) const {
    FormulaStack stack(table.GetCount() + 1);
    if (!Read(Reading::Composition, table, stack)) {
        m_parseError = true;
        return CompositionVector(table.GetCount() + 1);
    }
    return stack.GetResult();
}

double ChemicalFormula::GetMolarMass() const {
    const CompositionVector composition = GetComposition();
    return m_parseError ? 0.0 : GetMolarMassOf(composition);
}

double ChemicalFormula::GetMixtureMolarMass() const {
    const ElementTable& table = GetModelHost().GetElementTable();
    FormulaStack stack(table.GetCount() + 1);
    // A text the composition refuses has no mass, never that of the parts read before the fault.
    if (!Read(Reading::Composition, table, stack))
        return 0.0;
    stack.Clear();
    return Read(Reading::Mixture, table, stack) ? GetMolarMassOf(stack.GetResult(), table) : 0.0;
}
