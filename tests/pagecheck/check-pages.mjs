// SPDX-License-Identifier: GPL-3.0-or-later
// Checks every page file in a folder with two checkers nobody here wrote:
// axe-core inside Chromium, and the Nu HTML Checker. Prints a line per
// page with what each found, and fails on any serious or critical axe
// finding and any Nu error, apart from those the pages' fixed form forces.
//
//   node check-pages.mjs MODULES PAGES
// MODULES holds node_modules (npm ci of this folder's package.json);
// CHROMIUM names the browser (default /usr/bin/chromium).
import { execFile } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [modules, pagesDir] = process.argv.slice(2);
const require = createRequire(join(modules, 'node_modules', 'package.json'));
const puppeteer = require('puppeteer-core');
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const vnuJar = String(require('vnu-jar')); // the jar's path

// A page must begin with "<html>" and declare windows-1251 in a meta
// element beside Content-Language, so the checkers' complaints about that
// form itself are expected. The language goes on the body instead.
const allowedAxe = new Set(['html-has-lang']);
const allowedNu = [
    /^Start tag seen without seeing a doctype first/,
    /^Legacy encoding .windows-1251. used/,
    /^Bad value .text\/html; charset=windows-1251. for attribute .content. on element .meta./,
    /^Using the .meta. element to specify the document-wide default language is obsolete/,
];

const pages = readdirSync(pagesDir).filter((name) => name.endsWith('.html')).sort();

async function axeFindings(browser, name) {
    const tab = await browser.newPage();
    try {
        await tab.setViewport({ width: 713, height: 457 }); // the main window's page area
        await tab.goto(pathToFileURL(join(pagesDir, name)).href, { waitUntil: 'load' });
        await tab.evaluate(axeSource);
        const results = await tab.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
        return results.violations
            .filter((rule) => rule.impact === 'serious' || rule.impact === 'critical')
            .map((rule) => ({ id: rule.id, impact: rule.impact, count: rule.nodes.length,
                              allowed: allowedAxe.has(rule.id) }));
    } finally {
        await tab.close();
    }
}

// The Nu checker takes the charset from the meta element only when a page
// comes over HTTP without one in its Content-Type, so the pages are served
// from loopback, bytes unchanged.
function servePages() {
    const server = createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://x').pathname.slice(1));
        if (!pages.includes(name)) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { 'Content-Type': 'text/html' }).end(readFileSync(join(pagesDir, name)));
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function nuMessages(port) {
    const urls = pages.map((name) => `http://127.0.0.1:${port}/${encodeURIComponent(name)}`);
    const args = ['-Dnu.validator.servlet.allow-forbidden-hosts=true', '-jar', vnuJar,
                  '--format', 'json', '--exit-zero-always', ...urls];
    return new Promise((resolve, reject) => {
        execFile('java', args, { maxBuffer: 64 << 20 }, (error, stdout, stderr) => {
            if (error)
                reject(error);
            else
                resolve(JSON.parse(stderr).messages);
        });
    });
}

const server = await servePages();
const nuPromise = nuMessages(server.address().port);
const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu'].filter((flag) => flag !== '--no-sandbox' || process.getuid() === 0),
});
let failed = false;
try {
    const messages = await nuPromise;
    const nuByPage = new Map(pages.map((name) => [name, []]));
    for (const message of messages) {
        if (message.type !== 'error' && message.type !== 'non-document-error')
            continue;
        const name = decodeURIComponent(new URL(message.url).pathname.slice(1));
        nuByPage.get(name).push({ text: message.message, line: message.lastLine,
                                  allowed: allowedNu.some((pattern) => pattern.test(message.message)) });
    }
    console.log('page\taxe serious+critical (forced)\tNu errors (forced)\tNu warnings');
    for (const name of pages) {
        const axe = await axeFindings(browser, name);
        const nu = nuByPage.get(name);
        const warnings = messages.filter((m) => m.subType === 'warning'
                                              && decodeURIComponent(new URL(m.url).pathname.slice(1)) === name);
        const count = (list, allowed) => list.filter((item) => item.allowed === allowed)
                                            .reduce((sum, item) => sum + (item.count ?? 1), 0);
        console.log(`${name}\t${count(axe, false)} (${count(axe, true)})\t${count(nu, false)} (${count(nu, true)})`
                    + `\t${warnings.length}`);
        for (const rule of axe.filter((item) => !item.allowed))
            console.log(`  axe ${rule.impact} ${rule.id}: ${rule.count} element(s)`);
        for (const error of nu.filter((item) => !item.allowed))
            console.log(`  Nu line ${error.line}: ${error.text}`);
        failed ||= axe.some((item) => !item.allowed) || nu.some((item) => !item.allowed);
    }
} finally {
    await browser.close();
    server.close();
}
process.exit(failed ? 1 : 0);
