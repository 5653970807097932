/*
 * Drives the two dialogs behind a new accounting file: one picks country, group, type and example,
 * the other sets the options of the file to be created. Tests of the first put an ImpostazioniBase
 * in place through ScopedManagers before building the dialog, because its constructor already
 * reads the country setting and writes back the country it chose. Tests of the second pass an
 * OpzioniCreaCartella in, and those that press Ok compare what GetOpzioni returns. Small helpers
 * build catalogue rows and read the key column of the models, so that checks rest on keys more
 * than on visible text. The default locale is shared by the whole process, so tests that change it
 * put it back.
 */
#include "base/app/pr2app.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/impostazionibase.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"
#include "system/carrotonda.h"
#include "system/langmodule.h"
#include "system/languagedll.h"
#include "tests/support/newfiledialog.h"
#include "tests/support/scopedmanagers.h"
#include "ui/settings/dlgkivcartellacreanuova.h"
#include "ui/settings/dlgkivcartellaimpostazioninuova.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

namespace {

// Builds a country row: the word COUNTRY in field 1 marks it, where an example row has its group
// number. The code is a list parted by semicolons, and the whole list serves as the country's key,
// as in "DE_CH;CH".
ContCampo country(const QString& code, const QString& name)
{
    ContCampo campi;
    campi.CampoDatiSet(1, QStringLiteral("COUNTRY"));
    campi.CampoDatiSet(2, code);
    campi.CampoDatiSet(3, name);
    return campi;
}

// Builds an example row. Group and number are the first two numbers of a CartellaAppDes, so "110"
// and "100" belong to CartellaAppDes(110, 100, 100). Field 3 stays unset, and the countries are
// again a list parted by semicolons.
ContCampo example(const QString& group, const QString& number, const QString& description,
    const QString& file, const QString& countries)
{
    ContCampo campi;
    campi.CampoDatiSet(1, group);
    campi.CampoDatiSet(2, number);
    campi.CampoDatiSet(4, description);
    campi.CampoDatiSet(5, file);
    campi.CampoDatiSet(6, countries);
    return campi;
}

// Two countries; income-expense examples for both, a cash book for the
// Swiss one only, and rows a damaged catalogue may hold.
ListaContCampo catalogue()
{
    ListaContCampo lista;
    // The English row comes first on purpose: it is the one expected when neither the setting nor
    // the default locale matches a country.
    lista.AddContCampo(country(QStringLiteral("EN;EN_US;EN_GB"), QStringLiteral("English")));
    lista.AddContCampo(country(QStringLiteral("DE_CH;CH"), QStringLiteral("Schweiz")));
    // The countries are in lower case here and in upper case in the country rows, so this example
    // is found only if the comparison ignores case.
    lista.AddContCampo(example(QStringLiteral("110"), QStringLiteral("100"),
        QStringLiteral("Practice"), QStringLiteral("/ex/practice.ac2"), QStringLiteral("en;de_ch")));
    // Leaves type 130/100 without an example under the English country, which is what the
    // blank-file test needs.
    lista.AddContCampo(example(QStringLiteral("130"), QStringLiteral("100"),
        QStringLiteral("Club"), QStringLiteral("/ex/club.ac2"), QStringLiteral("DE_CH")));
    // A group that is not a number, with otherwise complete fields.
    lista.AddContCampo(example(QStringLiteral("x"), QStringLiteral("100"), QStringLiteral("Bad"),
        QStringLiteral("/ex/bad.ac2"), QStringLiteral("EN")));
    // All five fields are set but empty, unlike the next row, where the fields after the first
    // were never set.
    lista.AddContCampo(example(QString(), QString(), QString(), QString(), QString()));
    ContCampo onlyGroup;
    // The group is that of a real type, so only the absent fields set this row apart from a usable
    // example.
    onlyGroup.CampoDatiSet(1, QStringLiteral("110"));
    lista.AddContCampo(onlyGroup);
    return lista;
}

QString currentKey(QListView* view)
{
    return view->currentIndex().isValid()
        ? view->model()->index(view->currentIndex().row(), 0).data().toString()
        : QStringLiteral("<none>");
}

// Collects the keys in row order, so one comparison checks content, order and number of rows.
QStringList keys(QAbstractItemModel* model)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, 0).data().toString();
    return out;
}

// Finds a descendant by type and object name. The result is null when either differs, and callers
// use it unchecked, so renaming a widget in a dialog means changing the name here too.
template <typename T> T* child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

} // namespace

// "Create new file" and "Outline to create new file" offscreen.
class NewFileDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order of declaration and feeds each one from the slot of the
    // same name ending in _data, so the two names must change together.
    void freshDialogChoosesGroupTypeAndExample();
    void countryFromTheSetting_data();
    void countryFromTheSetting();
    void typeWithoutExamplesOffersTheBlankFile();
    void countryChangeKeepsTheType();
    void doubleClickOnTheBlankFileAccepts();
    void localeOfTheCountry_data();
    void localeOfTheCountry();
    void languageReadBack_data();
    void languageReadBack();
    void roundingRows_data();
    void roundingRows();
    void outlineByType();
    void onlyLanguage();
    void theBuiltExamplesFollowTheUsersLanguage_data();
    void theBuiltExamplesFollowTheUsersLanguage();
    void everyEntryShowsWhole();
};

// The rows pair a default locale with the country text expected in the combo box. en_AU and de_DE
// are the cases decided by language alone: de_DE has no country of its own here and ends on the
// Swiss entry.
void NewFileDialogsTest::theBuiltExamplesFollowTheUsersLanguage_data()
{
    QTest::addColumn<QString>("defaultLocale");
    QTest::addColumn<QString>("shown");
    QTest::newRow("en_US") << "en_US" << "English";
    QTest::newRow("en_GB") << "en_GB" << "English";
    QTest::newRow("en_AU: the language") << "en_AU" << "English";
    QTest::newRow("de_CH") << "de_CH" << "Deutsch (Schweiz)";
    QTest::newRow("de_DE: the language") << "de_DE" << "Deutsch (Schweiz)";
}

// The catalogue the build writes beside the program, as File > New reads it.
void NewFileDialogsTest::theBuiltExamplesFollowTheUsersLanguage()
{
    QFETCH(QString, defaultLocale);
    QFETCH(QString, shown);
    ListaContCampo catalogo;
    GruppiApplicazioni::GetEsempi_LeggiDaFileDir(catalogo, Pr2App::GetStandardDirectory(2));
    // Stops early when the catalogue could not be read or is nearly empty; the later checks would
    // then fail for a misleading reason.
    QVERIFY(catalogo.count() > 2);
    // A default-constructed QLocale is a copy of the current default, so this keeps the value to
    // restore.
    const QLocale before;
    // Has to come before the dialog, whose constructor picks the country. The settings carry no
    // country set by the test, so the default locale decides.
    QLocale::setDefault(QLocale(defaultLocale));
    // Declared before managers and therefore destroyed after it, so the pointer handed over below
    // stays valid for as long as managers exists.
    ImpostazioniBase settings;
    ScopedManagers managers;
    managers.set(&settings);
    DlgKivCartellaCreaNuova dialog(catalogo, nullptr);
    // Restored before the first check, because a failing QCOMPARE returns from the function at
    // once and would leave the changed locale to later tests.
    QLocale::setDefault(before);
    QCOMPARE(child<QComboBox>(&dialog, "landsComboBox")->currentText(), shown);
    // Only the language is compared: for de_AT or de_DE the chosen country may be another one, but
    // the language must hold.
    QCOMPARE(dialog.GetLocaleEsempi().language(), QLocale(defaultLocale).language());
    // The first type's first example is in that language.
    QVERIFY(!dialog.GetEsempio().isEmpty());
    // Looks for the language as a whole folder name in the path: en_GB is cut to "en" and must
    // appear as "/en/".
    QVERIFY2(dialog.GetEsempio().contains(QLatin1Char('/') + defaultLocale.left(2)
                 + QLatin1Char('/')),
        qPrintable(dialog.GetEsempio()));
}

// Compares text widths with the room the widgets give them, going through the built catalogue plus
// one country with a very long name.
void NewFileDialogsTest::everyEntryShowsWhole()
{
    ListaContCampo catalogo;
    GruppiApplicazioni::GetEsempi_LeggiDaFileDir(catalogo, Pr2App::GetStandardDirectory(2));
    // Added after the built rows, so the combo box must take its width from its longest entry and
    // not from the first or the current one.
    catalogo.AddContCampo(country(QStringLiteral("XX_YY"),
        QStringLiteral("A country whose name is much longer than any other name")));
    ImpostazioniBase settings;
    ScopedManagers managers;
    managers.set(&settings);
    DlgKivCartellaCreaNuova dialog(catalogo, nullptr);
    dialog.show();
    // Widget geometry is settled only once the window is laid out and exposed; measuring earlier
    // would compare against provisional sizes.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* groups = child<QListView>(&dialog, "groupsListView");
    auto* lands = child<QComboBox>(&dialog, "landsComboBox");
    // The row added above counts as one, so the built catalogue has to supply at least two
    // countries.
    QVERIFY(lands->count() >= 3);
    // The combo box is as wide as its longest country.
    for (int i = 0; i < lands->count(); ++i)
        QVERIFY2(lands->width() > lands->fontMetrics().horizontalAdvance(lands->itemText(i)),
            qPrintable(lands->itemText(i)));
    // Every group, then every type of each group, then every example of each
    // type shows whole, the blank file included.
    for (int g = 0; g < groups->model()->rowCount(); ++g) {
        // Column 1 holds the visible text. Making a group current refills the type list, and a
        // type in turn refills the examples, which is why the loops are nested and read rowCount
        // afresh.
        groups->setCurrentIndex(groups->model()->index(g, 1));
        auto* files = child<QListView>(&dialog, "fileListView");
        for (int t = 0; t < files->model()->rowCount(); ++t) {
            files->setCurrentIndex(files->model()->index(t, 1));
            // Runs the pending events, so that layout work caused by the new selection is done
            // before anything is measured.
            QTest::qWait(0);
            for (QListView* view :
                { groups, files, child<QListView>(&dialog, "examplesListView") }) {
                for (int r = 0; r < view->model()->rowCount(); ++r) {
                    const QModelIndex index = view->model()->index(r, 1);
                    // The text starts at the left edge of the item and must end inside the
                    // viewport. For instance, an item at 4 with a text 200 wide needs a viewport
                    // of at least 204.
                    QVERIFY2(view->visualRect(index).left()
                                + view->fontMetrics().horizontalAdvance(index.data().toString())
                            <= view->viewport()->width(),
                        qPrintable(index.data().toString()));
                }
            }
        }
    }
}

// Checks the state right after construction, with no user action: first group, income and expense
// as the type, and its first example.
void NewFileDialogsTest::freshDialogChoosesGroupTypeAndExample()
{
    ImpostazioniBase settings;
    // Set before construction to fix the country. The Swiss one matches Practice through "de_ch",
    // while Club belongs to another type and must not be listed.
    settings.CountryExamples = QStringLiteral("DE_CH;CH");
    ScopedManagers managers;
    managers.set(&settings);
    DlgKivCartellaCreaNuova dialog(catalogue(), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Create new file"));
    auto* groups = child<QListView>(&dialog, "groupsListView");
    // The order of the group keys is part of what is checked, and the first one is the preselected
    // group.
    QCOMPARE(keys(groups->model()), (QStringList { "2", "1", "8" }));
    QCOMPARE(currentKey(groups), QStringLiteral("2"));
    QCOMPARE(currentKey(child<QListView>(&dialog, "fileListView")),
        CartellaAppDes(110, 100, 100).GetSelectionValue());
    // The type the dialog reports must agree with the row current in the view, so both are
    // compared with the same key.
    QCOMPARE(dialog.GetCartellaAppDes().GetSelectionValue(),
        CartellaAppDes(110, 100, 100).GetSelectionValue());
    auto* examples = child<QListView>(&dialog, "examplesListView");
    // The example, then the blank file; bad rows never show.
    QCOMPARE(keys(examples->model()), (QStringList { "/ex/practice.ac2", "" }));
    QCOMPARE(dialog.GetEsempio(), QStringLiteral("/ex/practice.ac2"));
    QCOMPARE(examples->model()->index(1, 1).data().toString(),
        QStringLiteral("New blank file (without data, without chart of accounts)"));
    // Without a portal there is nothing to open online.
    QVERIFY(!child<QPushButton>(&dialog, "buttonOnlineTemplates")->isVisibleTo(&dialog));
}

// Each row gives a stored setting, a default locale and the key expected. The order tried is the
// setting, the full locale, the language, then the first country.
void NewFileDialogsTest::countryFromTheSetting_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("defaultLocale");
    QTest::addColumn<QString>("chosen");
    // The default locale points to English here, so a setting that was ignored would show up as
    // the wrong country.
    QTest::newRow("same key in another case") << "de_ch;ch" << "en_US" << "DE_CH;CH";
    // en_GB is found as one part of the longer key "EN;EN_US;EN_GB".
    QTest::newRow("unknown: the default locale") << "FR" << "en_GB" << "EN;EN_US;EN_GB";
    // de_AT is in no key, so the language "de" decides and leads to DE_CH.
    QTest::newRow("unknown: the default language") << "FR" << "de_AT" << "DE_CH;CH";
    // "CH" alone is shorter than a locale: no match, the first country.
    QTest::newRow("unknown: the first") << "FR" << "fr_CH" << "EN;EN_US;EN_GB";
}

// Follows the setting both ways: from the stored value into the dialog, then from the dialog back
// into the stored value.
void NewFileDialogsTest::countryFromTheSetting()
{
    QFETCH(QString, setting);
    QFETCH(QString, defaultLocale);
    QFETCH(QString, chosen);
    const QLocale before;
    QLocale::setDefault(QLocale(defaultLocale));
    ImpostazioniBase settings;
    settings.CountryExamples = setting;
    ScopedManagers managers;
    managers.set(&settings);
    {
        // The inner block ends the dialog's life before managers and settings go.
        DlgKivCartellaCreaNuova dialog(catalogue(), nullptr);
        QLocale::setDefault(before);
        QCOMPARE(dialog.GetChiaveNazione(), chosen);
        auto* lands = child<QComboBox>(&dialog, "landsComboBox");
        QCOMPARE(lands->model()->index(lands->currentIndex(), 0).data().toString(), chosen);
        // Written at once, kept when cancelled.
        QCOMPARE(settings.CountryExamples, chosen);
        // Moves to the other of the two catalogue countries, whichever was chosen, so that the
        // index really changes and the change is signalled.
        lands->setCurrentIndex(lands->currentIndex() == 0 ? 1 : 0);
        // Cancelling must not take the new country back: the setting is a remembered preference
        // and not part of the dialog's result.
        dialog.reject();
        QVERIFY(settings.CountryExamples != chosen);
    }
    QLocale::setDefault(before);
}

// With English chosen, type 130/100 has no example left, since Club names DE_CH only.
void NewFileDialogsTest::typeWithoutExamplesOffersTheBlankFile()
{
    ImpostazioniBase settings;
    settings.CountryExamples = QStringLiteral("EN;EN_US;EN_GB");
    ScopedManagers managers;
    managers.set(&settings);
    DlgKivCartellaCreaNuova dialog(catalogue(), nullptr);
    // The cash book has a Swiss example only.
    QVERIFY(chooseNewFile(&dialog, CartellaAppDes(130, 100, 100),
        [](const QString& file) { return file.isEmpty(); }));
    auto* examples = child<QListView>(&dialog, "examplesListView");
    // Choosing the type preselected the blank file already.
    QCOMPARE(keys(examples->model()), QStringList { "" });
    QCOMPARE(dialog.GetEsempio(), QString());
    QCOMPARE(dialog.GetCartellaAppDes().GetSelectionValue(),
        CartellaAppDes(130, 100, 100).GetSelectionValue());
}

// Selects a type, changes the country and checks that the type stays while the example follows:
// none in English, club.ac2 in Swiss.
void NewFileDialogsTest::countryChangeKeepsTheType()
{
    ImpostazioniBase settings;
    settings.CountryExamples = QStringLiteral("EN;EN_US;EN_GB");
    ScopedManagers managers;
    managers.set(&settings);
    DlgKivCartellaCreaNuova dialog(catalogue(), nullptr);
    auto* files = child<QListView>(&dialog, "fileListView");
    // Row 2 of the first group is taken to be type 130/100; the comparison two lines below fails
    // if the order of the types changes.
    files->setCurrentIndex(files->model()->index(2, 1));
    const QString type = CartellaAppDes(130, 100, 100).GetSelectionValue();
    QCOMPARE(dialog.GetCartellaAppDes().GetSelectionValue(), type);
    // The country is given by one part of its key, while the setting checked below receives the
    // whole key "DE_CH;CH".
    QVERIFY(chooseNewFileCountry(&dialog, QStringLiteral("DE_CH")));
    QCOMPARE(dialog.GetCartellaAppDes().GetSelectionValue(), type);
    QCOMPARE(currentKey(files), type);
    QCOMPARE(dialog.GetEsempio(), QStringLiteral("/ex/club.ac2"));
    QCOMPARE(settings.CountryExamples, QStringLiteral("DE_CH;CH"));
    // Another group: its first type.
    auto* groups = child<QListView>(&dialog, "groupsListView");
    // Row 1 is the group with key "1". Its first type is 100/100, for which the catalogue has no
    // example, so the blank file is current.
    groups->setCurrentIndex(groups->model()->index(1, 1));
    QCOMPARE(dialog.GetCartellaAppDes().GetSelectionValue(),
        CartellaAppDes(100, 100, 100).GetSelectionValue());
    QCOMPARE(dialog.GetEsempio(), QString());
}

void NewFileDialogsTest::doubleClickOnTheBlankFileAccepts()
{
    ImpostazioniBase settings;
    ScopedManagers managers;
    managers.set(&settings);
    DlgKivCartellaCreaNuova dialog(catalogue(), nullptr);
    auto* examples = child<QListView>(&dialog, "examplesListView");
    QVERIFY(examples->model()->rowCount() >= 2);
    // The blank file is the last row, after however many examples the chosen country has.
    const QModelIndex blank = examples->model()->index(examples->model()->rowCount() - 1, 1);
    // Emitting the signal checks the dialog's reaction to it and needs neither a shown window nor
    // mouse positions.
    emit examples->doubleClicked(blank);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.GetEsempio(), QString());

    // An empty catalogue still offers the blank file.
    DlgKivCartellaCreaNuova empty(ListaContCampo(), nullptr);
    QCOMPARE(child<QComboBox>(&empty, "landsComboBox")->count(), 0);
    QCOMPARE(keys(child<QListView>(&empty, "examplesListView")->model()), QStringList { "" });
}

void NewFileDialogsTest::localeOfTheCountry_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("locale");
    // "CH" is too short for a locale and is passed over; "DE_CH" has five characters and becomes
    // de_CH, and "FR_CH" is no longer looked at.
    QTest::newRow("first five-character part") << "CH;DE_CH;FR_CH" << "de_CH";
    // The expected name is computed and not written out, because QLocale itself completes a bare
    // code.
    QTest::newRow("a two-letter code") << "IT" << QLocale(QStringLiteral("IT")).name();
    // This value is only a fallback; the test replaces it when a language module is active.
    QTest::newRow("none: the active language") << "" << QLocale().name();
}

void NewFileDialogsTest::localeOfTheCountry()
{
    QFETCH(QString, code);
    QFETCH(QString, locale);
    ImpostazioniBase settings;
    settings.CountryExamples = code;
    ScopedManagers managers;
    managers.set(&settings);
    // Without country rows the setting's key stays.
    DlgKivCartellaCreaNuova dialog(ListaContCampo(), nullptr);
    QCOMPARE(dialog.GetChiaveNazione(), code);
    // Worked out here and not in the data slot, because the active module is what the dialog uses
    // when there is no country code.
    if (code.isEmpty() && LanguageDll::GetInstance()
        && LanguageDll::GetInstance()->GetActiveLanguageModule())
        locale = LanguageDll::GetInstance()->GetActiveLanguageModule()->Locale().name();
    QCOMPARE(dialog.GetLocaleEsempi().name(), locale);
}

void NewFileDialogsTest::languageReadBack_data()
{
    QTest::addColumn<QLocale>("options");
    QTest::addColumn<QString>("read");
    // The built-in language module is English of the United States.
    QTest::newRow("exact key") << QLocale(QStringLiteral("en_US")) << "en_US";
    // en_GB has no row of its own, so the en_US row is shown and Ok returns en_US, not the locale
    // passed in.
    QTest::newRow("same language, other country") << QLocale(QStringLiteral("en_GB")) << "en_US";
    // Here the locale must come back as the C locale and not turn into the en_US row.
    QTest::newRow("C locale: the default entry") << QLocale::c() << QLocale::c().name();
}

// Ok reads the language back as the locale of the row shown, also when the
// row was found by the language alone.
void NewFileDialogsTest::languageReadBack()
{
    QFETCH(QLocale, options);
    QFETCH(QString, read);
    OpzioniCreaCartella opzioni(CartellaAppDes(100, 110, 100));
    opzioni.lingua = options;
    DlgKivCartellaImpostazioniNuova dialog(opzioni, nullptr);
    auto* combo = child<QComboBox>(&dialog, "languageComboBox");
    // The en_US row is what the first two cases rely on; without it they would fail for another
    // reason.
    QVERIFY(keys(combo->model()).contains(QStringLiteral("en_US")));
    child<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.GetOpzioni().lingua.name(), read);
}

// The rows list the rounding passed in, the keys offered and the value Ok returns. The older
// choices 1 and 0 are offered only when the options already hold one of them, and 7 falls back to
// 3.
void NewFileDialogsTest::roundingRows_data()
{
    QTest::addColumn<int>("rounding");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("read");
    QTest::newRow("2") << 2 << QStringList { "3", "2" } << 2;
    QTest::newRow("3") << 3 << QStringList { "3", "2" } << 3;
    QTest::newRow("0") << 0 << QStringList { "3", "2", "1", "0" } << 0;
    QTest::newRow("1") << 1 << QStringList { "3", "2", "1", "0" } << 1;
    QTest::newRow("out of range") << 7 << QStringList { "3", "2" } << 3;
}

void NewFileDialogsTest::roundingRows()
{
    QFETCH(int, rounding);
    QFETCH(QStringList, rows);
    QFETCH(int, read);
    OpzioniCreaCartella options(CartellaAppDes(100, 110, 100));
    options.tipoArrotondamento = rounding;
    DlgKivCartellaImpostazioniNuova dialog(options, nullptr);
    auto* combo = child<QComboBox>(&dialog, "roundingTypeComboBox");
    QCOMPARE(keys(combo->model()), rows);
    // The visible text is compared with the description of the value expected back, so the row
    // shown and the value read cannot drift apart.
    QCOMPARE(combo->currentText(), CArrotonda::GetDescription(read));
    child<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.GetOpzioni().tipoArrotondamento, read);
}

// Checks two types at opposite ends: one for which fields are hidden and one for which they are
// shown, each with what Ok then returns.
void NewFileDialogsTest::outlineByType()
{
    // Income and expense: no foreign currency, no address columns, no VAT.
    OpzioniCreaCartella plain(CartellaAppDes(110, 100, 100));
    // Differs from the amount decimals set below, so the check can tell whether the hidden field
    // kept 5 or followed the amounts.
    plain.decimaliDivisa = 5;
    plain.utenteModificaIvaImportoBaseIs = false;
    DlgKivCartellaImpostazioniNuova dialog(plain, nullptr);
    // isVisibleTo asks whether the widget would show if the dialog did, so it works although the
    // dialog is never shown.
    QVERIFY(!child<QSpinBox>(&dialog, "decimalsForeignCurrencySpinBox")->isVisibleTo(&dialog));
    QVERIFY(!child<QCheckBox>(&dialog, "utenteModificaIvaImportoBaseIsCheckBox")
                 ->isVisibleTo(&dialog));
    auto* amounts = child<QSpinBox>(&dialog, "decimalsAmountsSpinBox");
    QCOMPARE(amounts->maximum(), 12);
    QCOMPARE(amounts->minimum(), 0);
    amounts->setValue(3);
    child<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.GetOpzioni().decimaliImporto, 3);
    // With the currency field hidden, its decimals follow the amounts: 5 went in, 3 comes out.
    QCOMPARE(dialog.GetOpzioni().decimaliDivisa, 3);
    // A hidden check box must leave the option as it was passed in.
    QVERIFY(!dialog.GetOpzioni().utenteModificaIvaImportoBaseIs);

    // Multi-currency with VAT: everything shown and read back.
    OpzioniCreaCartella full(CartellaAppDes(100, 130, 100));
    // The field is visible for this type, so the 4 must survive Ok and not be replaced by the
    // amount decimals.
    full.decimaliDivisa = 4;
    DlgKivCartellaImpostazioniNuova both(full, nullptr);
    QVERIFY(child<QSpinBox>(&both, "decimalsForeignCurrencySpinBox")->isVisibleTo(&both));
    QVERIFY(child<QCheckBox>(&both, "utenteModificaIvaImportoBaseIsCheckBox")->isVisibleTo(&both));
    child<QCheckBox>(&both, "creaTabBudgetCheckBox")->setChecked(true);
    child<QDialogButtonBox>(&both, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(both.GetOpzioni().decimaliDivisa, 4);
    QVERIFY(both.GetOpzioni().conTabBudget);
}

void NewFileDialogsTest::onlyLanguage()
{
    // This type shows the foreign currency field by itself, as the test above checks, so its
    // absence below is due to SetSoloLingua.
    OpzioniCreaCartella options(CartellaAppDes(100, 130, 100));
    DlgKivCartellaImpostazioniNuova dialog(options, nullptr);
    dialog.SetSoloLingua(true);
    for (const char* name : { "decimalsAmountsLabel", "decimalsForeignCurrencyLabel" })
        QVERIFY(!child<QLabel>(&dialog, name)->isVisibleTo(&dialog));
    for (const char* name : { "decimalsAmountsSpinBox", "decimalsForeignCurrencySpinBox" })
        QVERIFY(!child<QSpinBox>(&dialog, name)->isVisibleTo(&dialog));
    // Despite the method's name, more than the language stays: rounding, address columns and the
    // VAT option remain visible too.
    QVERIFY(child<QComboBox>(&dialog, "languageComboBox")->isVisibleTo(&dialog));
    QVERIFY(child<QComboBox>(&dialog, "roundingTypeComboBox")->isVisibleTo(&dialog));
    QVERIFY(child<QCheckBox>(&dialog, "addressFieldsCheckBox")->isVisibleTo(&dialog));
    QVERIFY(child<QCheckBox>(&dialog, "utenteModificaIvaImportoBaseIsCheckBox")
                ->isVisibleTo(&dialog));
}

KIVARA_REGISTER_TEST(NewFileDialogsTest)
#include "tst_dlgkivcartellacreanuova.moc"
