#pragma once
// Parts of the Readability window that stand on their own: the nearest readable colours.

#include "colour.h"

#include <QGroupBox>

#include <array>

class QLabel;
class QPushButton;

namespace huebench {

struct Scheme;

// For each text kind that fails AA or AAA against the background, the nearest colour of its
// hue that passes, as a button that applies it, or a word that none does.
class NearestColoursBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit NearestColoursBox(QWidget *parent = nullptr);
    void showScheme(const Scheme &scheme);

    static constexpr int kLevels = 2; // AA, then AAA

signals:
    void applyColour(int kind, int colour);

private:
    std::array<QLabel *, kKindCount> m_names{};
    std::array<std::array<QPushButton *, kLevels>, kKindCount> m_apply{};
    std::array<std::array<QLabel *, kLevels>, kKindCount> m_none{};
    std::array<std::array<int, kLevels>, kKindCount> m_colours{};
    QLabel *m_allPass = nullptr;
};

} // namespace huebench
