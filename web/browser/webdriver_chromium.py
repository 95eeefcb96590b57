"""Headless Chromium driven through WebDriver: Debian's chromedriver, which
matches the installed browser, and Debian's selenium."""

import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

FLAGS = ("--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run", "--hide-scrollbars",
         "--disable-background-networking", "--disable-component-update", "--window-size=1280,800")


def chromium(profile, phone=None):
    """A browser with its own profile folder; phone, if given, is the
    {"width", "height"} of a touch screen to emulate."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in (*FLAGS, f"--user-data-dir={profile}"):
        options.add_argument(flag)
    if phone:
        options.add_experimental_option("mobileEmulation", {
            "deviceMetrics": {**phone, "pixelRatio": 1, "touch": True}})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def evaluate(driver, expression):
    """The value of a script expression, a promise awaited."""
    reply = driver.execute_cdp_cmd("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                        "awaitPromise": True})
    if "exceptionDetails" in reply:
        raise RuntimeError(f"{expression}: {reply['exceptionDetails']}")
    return reply["result"].get("value")


def wait_for(driver, expression, timeout=30):
    """Polls a script expression until it is truthy; its value."""
    deadline = time.monotonic() + timeout
    while not (value := evaluate(driver, expression)):
        if time.monotonic() > deadline:
            raise TimeoutError(f"still false after {timeout} s: {expression}")
        time.sleep(0.02)
    return value


def open_playable(driver, url):
    """Loads the page and waits until its field is playable."""
    driver.get(url)
    if wait_for(driver, "document.body.dataset.state") != "playable":
        raise RuntimeError(f"the page did not start: {evaluate(driver, 'document.body.innerText')}")
