// @api = 1.0
// @id = xx.template.apps.
// @description = Hello world
// @task = app.command
// @doctype = nodocument
// @publisher = Publisher name
// @pubdate = 2017-12-31
// @inputdatasource = none
// @timeout = -1

function exec() {
    Kivara.Ui.showText("Hello world");
}
