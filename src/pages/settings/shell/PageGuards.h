#pragma once
// Keeps the page an application rather than a document: no context menu
// anywhere in it while the object lives. (The page has no reload, so the
// reload keys need no guard and stay free for the shortcut recorder.)

#include <QObject>
#include <QPointer>

class QWidget;

namespace tovik {

class PageGuards : public QObject {
    Q_OBJECT
public:
    explicit PageGuards(QWidget* page);
    ~PageGuards() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_page;
};

} // namespace tovik
