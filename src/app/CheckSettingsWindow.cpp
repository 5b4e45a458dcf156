#include "CheckSettingsWindow.h"

#include "AssistChart.h"
#include "BlockSpec.h"
#include "SettingsCheck.h"
#include "SettingHelp.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Holds the block and field name a list row leads to. Rows without it, such as the group headings,
// leave the Go to Field button disabled.
constexpr int FieldRole = Qt::UserRole;

// The names are translated in the "Checks" context when the box is filled, not here.
const std::pair<Chemistry, const char *> ChemistryItems[] = {
    {Chemistry::LiIon, "Li-ion"}, {Chemistry::LiFePO4, "LiFePO4"}, {Chemistry::LeadAcid, QT_TRANSLATE_NOOP("Checks", "lead-acid")}};
// The order shown in the box. Each item carries its enum value as data, so the code never relies
// on an item's position.
const Region RegionItems[] = {Region::None, Region::EU, Region::UK, Region::USClass1, Region::USClass2,
                              Region::USClass3};

QString fieldTitles(const Finding &f)
{
    QStringList titles;
    for (const FieldRef &ref : f.fields) {
        const BlockSpec &block = blockSpec(ref.block);
        // Each field must exist in its block: a negative index from indexOf, cast to an unsigned
        // type, would make at() throw.
        titles << settingText(block.tabCaption) + QStringLiteral(": ")
                      + SettingHelp::title(block.fields.at(std::size_t(block.indexOf(ref.name))));
    }
    return titles.join(QStringLiteral(", "));
}

} // namespace

CheckSettingsWindow::CheckSettingsWindow(SettingsCheck &checks, std::function<void(const FieldRef &)> goTo,
                                         QWidget *parent)
    : QWidget(parent, Qt::Window), m_checks(checks), m_goToField(std::move(goTo))
{
    setObjectName(QStringLiteral("CheckSettingsForm"));
    setWindowTitle(tr("Check Settings"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("lbChkHeading"));
    m_heading->setWordWrap(true);

    m_cells = new QSpinBox(this);
    m_cells->setObjectName(QStringLiteral("speChkCells"));
    m_cells->setRange(0, 100);
    m_cells->setSpecialValueText(tr("no pack"));
    m_cells->setSuffix(QStringLiteral(" S"));
    m_cells->setAccessibleName(tr("Battery cells in series"));
    m_chemistry = new QComboBox(this);
    m_chemistry->setObjectName(QStringLiteral("cbbChkChemistry"));
    m_chemistry->setAccessibleName(tr("Battery chemistry"));
    for (const auto &[chemistry, name] : ChemistryItems)
        m_chemistry->addItem(QCoreApplication::translate("Checks", name), static_cast<int>(chemistry));
    m_region = new QComboBox(this);
    m_region->setObjectName(QStringLiteral("cbbChkRegion"));
    m_region->setAccessibleName(tr("Region"));
    for (Region region : RegionItems)
        m_region->addItem(regionName(region), static_cast<int>(region));

    auto *packLabel = new QLabel(tr("&Pack:"), this);
    packLabel->setBuddy(m_cells);
    auto *regionLabel = new QLabel(tr("&Region:"), this);
    regionLabel->setBuddy(m_region);
    auto *setup = new QHBoxLayout;
    setup->addWidget(packLabel);
    setup->addWidget(m_cells);
    setup->addWidget(m_chemistry);
    setup->addSpacing(16);
    setup->addWidget(regionLabel);
    setup->addWidget(m_region);
    setup->addStretch();

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("twChkFindings"));
    m_list->setAccessibleName(tr("Findings"));
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({tr("Finding"), tr("Settings")});
    m_list->setWordWrap(true);
    m_list->setRootIsDecorated(true);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);

    m_goTo = new QPushButton(tr("&Go to Field"), this);
    m_goTo->setObjectName(QStringLiteral("btnChkGoTo"));
    m_goTo->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_goTo);

    m_chart = new AssistChart(this);
    m_chart->setObjectName(QStringLiteral("imgChkAssistChart"));
    m_chart->setAccessibleName(tr("Assist levels chart"));
    auto *chartTitle = new QLabel(tr("Assist levels"), this);
    QFont bold = chartTitle->font();
    bold.setBold(true);
    chartTitle->setFont(bold);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addLayout(setup);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    layout->addWidget(chartTitle);
    layout->addWidget(m_chart);
    resize(640, 560);

    const CheckPreferences &p = checks.preferences();
    m_cells->setValue(p.pack ? p.pack->cells : 0);
    if (p.pack)
        m_chemistry->setCurrentIndex(m_chemistry->findData(static_cast<int>(p.pack->chemistry)));
    m_region->setCurrentIndex(m_region->findData(static_cast<int>(p.region)));

    connect(m_cells, &QSpinBox::valueChanged, this, &CheckSettingsWindow::preferencesChanged);
    connect(m_chemistry, &QComboBox::currentIndexChanged, this, &CheckSettingsWindow::preferencesChanged);
    connect(m_region, &QComboBox::currentIndexChanged, this, &CheckSettingsWindow::preferencesChanged);
    connect(m_list, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { m_goTo->setEnabled(item && item->data(0, FieldRole).isValid()); });
    connect(m_list, &QTreeWidget::itemActivated, this, [this] { btnChkGoToClick(); });
    connect(m_goTo, &QPushButton::clicked, this, &CheckSettingsWindow::btnChkGoToClick);
    connect(&checks, &SettingsCheck::checked, this, &CheckSettingsWindow::refresh);
    refresh();
}

void CheckSettingsWindow::preferencesChanged()
{
    CheckPreferences p;
    // With zero cells the pack is left unset, so the chemistry is not passed on, though its box
    // keeps the choice for later.
    if (m_cells->value() > 0)
        p.pack = Pack{m_cells->value(), static_cast<Chemistry>(m_chemistry->currentData().toInt())};
    p.region = static_cast<Region>(m_region->currentData().toInt());
    m_chemistry->setEnabled(p.pack.has_value());
    // refresh has already run through the checked signal by the time this call returns.
    m_checks.setPreferences(p);
}

void CheckSettingsWindow::refresh()
{
    // Both refer to members of CheckMarkers, which stay unchanged here because nothing in this
    // method starts a check.
    const std::vector<Finding> &findings = m_checks.findings();
    const CheckInput &in = m_checks.input();
    QStringList setup;
    setup << (in.pack ? tr("Pack: ") + in.pack->description() : tr("No pack given"));
    setup << (in.region != Region::None ? tr("Region: ") + regionName(in.region)
                                        : tr("no region given"));
    setup << (in.identity ? tr("controller: %1, %2 A").arg(in.identity->nominalVoltage).arg(in.identity->maxCurrent)
                          : tr("no controller connected"));
    // The heading is rich text, so inserted text is escaped. Passing both strings to one arg call
    // fills them in together, so a percent sign and digit inside the summary is not taken for a
    // placeholder.
    m_heading->setText(tr("<b>%1</b><br>%2. Regional findings are not legal advice.")
                           .arg(summary(findings).toHtmlEscaped(), setup.join(QStringLiteral("; ")).toHtmlEscaped()));
    // Repeated here because the first refresh, from the constructor, runs without
    // preferencesChanged having been called.
    m_chemistry->setEnabled(m_cells->value() > 0);

    // Keep the selected finding selected when the list is rebuilt.
    QString selected;
    // The message is copied because clear() deletes the item. Findings are matched by this text,
    // and if two share it the later one gets selected.
    if (QTreeWidgetItem *current = m_list->currentItem())
        selected = current->text(0);
    m_list->clear();
    QTreeWidgetItem *reselect = nullptr;
    // The names are only marked for translation here and translated when a heading is made. The
    // array's order is the order of the groups.
    const std::pair<Severity, const char *> groups[] = {
        {Severity::Error, QT_TR_NOOP("Errors")}, {Severity::Warning, QT_TR_NOOP("Warnings")}, {Severity::Note, QT_TR_NOOP("Notes")}};
    for (const auto &[severity, name] : groups) {
        const int n = count(findings, severity);
        if (n == 0)
            continue;
        auto *group = new QTreeWidgetItem(m_list, {QStringLiteral("%1 (%2)").arg(tr(name)).arg(n)});
        // Leaving out the selectable flag keeps a heading from being selected like a finding.
        group->setFlags(Qt::ItemIsEnabled);
        QFont bold = group->font(0);
        bold.setBold(true);
        group->setFont(0, bold);
        for (const Finding &f : findings) {
            if (f.severity != severity)
                continue;
            auto *item = new QTreeWidgetItem(group, {f.message, fieldTitles(f)});
            item->setToolTip(0, f.message + QStringLiteral("\n(") + f.rule + QLatin1Char(')'));
            // Only the first field of a finding is stored, as block number and then name;
            // btnChkGoToClick reads the two by these positions. A finding without fields stores
            // nothing and cannot be followed.
            if (!f.fields.empty())
                item->setData(0, FieldRole, QVariantList{static_cast<int>(f.fields.front().block),
                                                         f.fields.front().name});
            if (f.message == selected)
                reselect = item;
        }
        group->setExpanded(true);
    }
    if (reselect)
        m_list->setCurrentItem(reselect);
    // Set directly as well, so that the button is right whether or not the rebuild ended with a
    // change of the current item.
    m_goTo->setEnabled(m_list->currentItem() && m_list->currentItem()->data(0, FieldRole).isValid());

    // Values are looked up by field name: level 3 reads speBasAssist3CurrLim and
    // speBasAssist3SpdLim. A value the input does not have stays empty, and the chart then leaves
    // out that bar.
    std::array<AssistChart::Level, 10> levels{};
    for (int k = 0; k < 10; ++k)
        levels.at(std::size_t(k)) = {in.value(bcBasic, QStringLiteral("speBasAssist%1CurrLim").arg(k)),
                                     in.value(bcBasic, QStringLiteral("speBasAssist%1SpdLim").arg(k))};
    m_chart->setLevels(levels, speedLimitKmh(in, bcPedalAssist));
}

void CheckSettingsWindow::btnChkGoToClick()
{
    QTreeWidgetItem *item = m_list->currentItem();
    if (!item || !item->data(0, FieldRole).isValid())
        return;
    const QVariantList ref = item->data(0, FieldRole).toList();
    m_goToField({static_cast<BlockCode>(ref.at(0).toInt()), ref.at(1).toString()});
}
